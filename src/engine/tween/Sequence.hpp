#pragma once

#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenCore.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace engine::tween {

// A timeline of tweens, sequences and callbacks. Each nested tween runs over its own
// delay and loops at the time it was placed; it starts (reads its start value) when the
// sequence first reaches it. Items are placed before the sequence starts; after that,
// and for tweens that started or sit in another sequence, adding is refused.
class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(std::int64_t createdFrame);

    bool CanAdd(const Tween& tween) const;
    bool CanChange() const;
    void Insert(double atTime, const Tween& tween);
    void InsertCallback(double atTime, TweenCallback callback);
    void Append(const Tween& tween) { Insert(LoopDuration(), tween); }
    void Join(const Tween& tween) { Insert(_lastInsertTime, tween); }
    void AppendCallback(TweenCallback callback);
    void Prepend(const Tween& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);

    bool LinkedWithin(const SceneObject& object) const override;
    void Release() override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween; // null for a callback
        TweenCallback callback;
    };

    void Render(double from, double to, bool loopStart, bool callbacks) override;
    void BeginLoop() override;
    void MarkKilled() override;
    void Shift(double seconds);
    double Eased(double time) const;

    std::vector<Item> _items;
    double _lastInsertTime = 0.0;
};

class Sequence : public TweenOptions<Sequence> {
public:
    using TweenOptions::TweenOptions;

    Sequence& Append(const Tween& tween) { return Edit(&SequenceCore::Append, tween); }
    // At the start time of the item appended, inserted or joined last.
    Sequence& Join(const Tween& tween) { return Edit(&SequenceCore::Join, tween); }
    // At the start, pushing everything else later.
    Sequence& Prepend(const Tween& tween) { return Edit(&SequenceCore::Prepend, tween); }
    Sequence& Insert(float atTime, const Tween& tween) {
        return Edit(&SequenceCore::Insert, double{atTime}, tween);
    }
    Sequence& AppendInterval(float seconds) { return Edit(&SequenceCore::AppendInterval, double{seconds}); }
    Sequence& PrependInterval(float seconds) { return Edit(&SequenceCore::PrependInterval, double{seconds}); }
    Sequence& AppendCallback(TweenCallback callback) {
        return Edit(&SequenceCore::AppendCallback, std::move(callback));
    }
    Sequence& InsertCallback(float atTime, TweenCallback callback) {
        return Edit(&SequenceCore::InsertCallback, double{atTime}, std::move(callback));
    }

private:
    SequenceCore* Timeline() const;

    template <class M, class... Args>
    Sequence& Edit(M method, Args&&... args) {
        if (_core) {
            (Timeline()->*method)(std::forward<Args>(args)...);
        }
        return *this;
    }
};

} // namespace engine::tween
