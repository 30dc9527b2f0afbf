#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Where the state of a run lives that more than one class reaches by name (the screen,
// the bus, the dispatchers, tables, log sinks): one slot per type, made on first use.
//
// Contexts stack. Making one installs it as the current context; destroying it restores
// the one it covered, so contexts must go in the reverse order of their making. A look-up
// searches the current context, then the ones beneath it; a slot made on demand goes into
// the current one. The engine owns a context for its own state, the composition root one
// on top of it for the game's, so tearing either down takes exactly its state with it and
// a second one never sees the first one's.
//
// Context::Current() is the one process-wide pointer. Slots are made and destroyed on the
// main thread; look-ups are safe from any thread while the context lives, and a slot that
// other threads use guards its own data.
class Context {
public:
    Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    // Destroys its slots, the newest first, while it is still current, so a slot's
    // destructor may still look others up; then restores the covered context.
    ~Context();

    // Null when nothing made a context (no engine, no fixture).
    static Context* Current();

    // The slot of type T in this context or a covered one; null when there is none.
    template <class T>
    T* Find() const {
        for (const Context* context = this; context != nullptr; context = context->_below) {
            if (void* found = context->FindHere(typeid(T))) {
                return static_cast<T*>(found);
            }
        }
        return nullptr;
    }

    // The slot of type T, made here with T() when neither this context nor a covered one
    // has it.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) {
            return *found;
        }
        // Made outside the lock: a constructor may look other slots up.
        auto made = std::make_shared<T>();
        return *static_cast<T*>(Insert(typeid(T), std::move(made)));
    }

    // Puts a slot of type T here, replacing one this context had.
    template <class T, class... Args>
    T& Emplace(Args&&... arguments) {
        RemoveHere(typeid(T));
        auto made = std::make_shared<T>(std::forward<Args>(arguments)...);
        return *static_cast<T*>(Insert(typeid(T), std::move(made)));
    }

    // Points the slot of type T here at an object this context does not own; it must
    // outlive the context or be removed first.
    template <class T>
    void Refer(T& object) {
        RemoveHere(typeid(T));
        Insert(typeid(T), std::shared_ptr<void>(std::shared_ptr<void>{}, &object));
    }

    // Drops the slot of type T from the nearest context that has one.
    template <class T>
    void Remove() {
        for (Context* context = this; context != nullptr; context = context->_below) {
            if (context->RemoveHere(typeid(T))) {
                return;
            }
        }
    }

private:
    void* FindHere(std::type_index type) const;
    void* Insert(std::type_index type, std::shared_ptr<void> slot);
    bool RemoveHere(std::type_index type);

    Context* _below;
    mutable std::mutex _mutex;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _slots; // guarded by _mutex
};

// The slot of type T in the current context, made on first use. Without any context there
// is nowhere to keep it: throws std::logic_error naming what to make first.
template <class T>
T& ContextSlot() {
    Context* context = Context::Current();
    if (context == nullptr) {
        throw std::logic_error("no engine::Context is current: make an engine::Engine (or, in a test "
                               "without one, an engine::Context) first");
    }
    return context->Get<T>();
}

// The slot of type T in the current context, or null when there is no context or no slot.
template <class T>
T* FindContextSlot() {
    const Context* context = Context::Current();
    return context != nullptr ? context->Find<T>() : nullptr;
}

} // namespace engine
