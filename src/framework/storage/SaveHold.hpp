#pragma once

#include <utility>

// Keeps the save groups that take part in a move from saving while one is played, so that
// the move's values (the board, the score, the counters), which change over several
// frames, reach disk together once it is over. A hold lasts as long as its lease; leases
// may overlap, and the groups save again once the last one has ended. The hold must
// outlive its leases.
class SaveHold {
public:
    class Lease {
    public:
        Lease() = default;
        Lease(Lease&& other) noexcept : _hold(std::exchange(other._hold, nullptr)) {}
        Lease& operator=(Lease&& other) noexcept {
            if (this != &other) {
                End();
                _hold = std::exchange(other._hold, nullptr);
            }
            return *this;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { End(); }

        // Ends the hold early; a second call does nothing.
        void End() {
            if (_hold != nullptr) {
                --std::exchange(_hold, nullptr)->_leases;
            }
        }

    private:
        friend class SaveHold;
        explicit Lease(SaveHold& hold) : _hold(&hold) { ++hold._leases; }
        SaveHold* _hold = nullptr;
    };

    SaveHold() = default;
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

    [[nodiscard]] Lease Hold() { return Lease(*this); }
    bool Held() const { return _leases > 0; }

private:
    int _leases = 0;
};
