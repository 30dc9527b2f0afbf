/*
 * Keeps items on a timeline and replays them from a single clock. Building calls place items and
 * stretch the loop duration until the sequence starts or is nested; from then on the base class
 * calls Render with a time span, which is eased and handed on to the items as their own local
 * time. Nested tweens are not advanced on their own, so killing, releasing and link lookups also
 * pass down through the items.
 */
#include "engine/tween/Sequence.hpp"

#include "engine/Log.hpp"
#include "engine/Time.hpp"

#include <algorithm>

namespace engine::tween {
SequenceCore::SequenceCore(std::int64_t createdFrame) : TweenCore(createdFrame, Easing{Ease::Linear}, 0.0) {}

bool SequenceCore::CanChange() const {
    if (!IsActive() || HasStarted() || IsNested()) {
        LogMessage(LogSeverity::Warning,
                   "a sequence can only be built before it starts and while it is not nested");
        return false;
    }
    return true;
}

bool SequenceCore::CanAdd(const Tween& tween) const {
    if (!CanChange()) {
        return false;
    }
    const TweenCore* core = tween.Core().get();
    if (core == nullptr || core == this || !core->IsActive() || core->IsNested() || core->HasStarted()) {
        LogMessage(LogSeverity::Warning,
                   "only a live tween that has not started nor been nested can join a sequence");
        return false;
    }
    return true;
}

void SequenceCore::Insert(double atTime, const Tween& tween) {
    if (!CanAdd(tween)) {
        return;
    }
    atTime = std::max(0.0, atTime);
    tween.Core()->AttachTo(*this);
    _items.push_back({atTime, tween.Core(), {}});
    _lastInsertTime = atTime;
    // The end counts delay and loops too: a tween with a 0.5 s delay and three 1 s loops placed at
    // 2 stretches the sequence to at least 5.5 s.
    SetLoopDuration(std::max(LoopDuration(), atTime + tween.Core()->Span()));
}

void SequenceCore::InsertCallback(double atTime, TweenCallback callback) {
    if (!CanChange()) {
        return;
    }
    atTime = std::max(0.0, atTime);
    // _lastInsertTime stays as it is, so a later Join still lines up with the last tween and not
    // with this callback.
    _items.push_back({atTime, nullptr, std::move(callback)});
    SetLoopDuration(std::max(LoopDuration(), atTime));
}

void SequenceCore::AppendCallback(TweenCallback callback) {
    InsertCallback(LoopDuration(), std::move(callback));
}

void SequenceCore::Prepend(const Tween& tween) {
    if (!CanAdd(tween)) {
        return;
    }
    // CanAdd runs before the shift, so a refused tween leaves the timeline untouched.
    Shift(tween.Core()->Span());
    Insert(0.0, tween);
}

void SequenceCore::AppendInterval(double seconds) {
    if (CanChange()) {
        SetLoopDuration(LoopDuration() + std::max(0.0, seconds));
    }
}

void SequenceCore::PrependInterval(double seconds) {
    if (CanChange()) {
        Shift(std::max(0.0, seconds));
    }
}

void SequenceCore::Shift(double seconds) {
    for (Item& item : _items) {
        item.start += seconds;
    }
    _lastInsertTime += seconds;
    SetLoopDuration(LoopDuration() + seconds);
}

bool SequenceCore::LinkedWithin(const SceneObject& object) const {
    return TweenCore::LinkedWithin(object) ||
           std::any_of(_items.begin(), _items.end(),
                       [&](const Item& item) { return item.tween && item.tween->LinkedWithin(object); });
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (Item& item : _items) {
        if (item.tween) {
            item.tween->Release();
        }
    }
    _items.clear();
}

// Sets the flag down the whole tree without firing the nested tweens' Kill callbacks. The items
// stay in place because Render may be walking them when a callback kills the sequence.
void SequenceCore::MarkKilled() {
    TweenCore::MarkKilled();
    for (Item& item : _items) {
        if (item.tween) {
            item.tween->MarkKilled();
        }
    }
}

double SequenceCore::Eased(double time) const {
    const Easing& easing = GetEasing();
    const double duration = LoopDuration();
    // Linear skips the round trip through float, and the duration test prevents a division by
    // zero.
    if ((easing.ease == Ease::Linear && !easing.curve) || duration <= 0.0) {
        return time;
    }
    return duration * easing.Apply(static_cast<float>(time / duration));
}

void SequenceCore::BeginLoop() {
    if (Loop() != LoopType::Yoyo) {
        Render(LoopDuration(), 0.0, false, false); // back to the start values, last item first
    }
}

void SequenceCore::Render(double from, double to, bool loopStart, bool callbacks) {
    from = Eased(from);
    to = Eased(to);
    if (to >= from) {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            Item& item = _items[i];
            if (item.start > to + Time::kTimeEpsilon) {
                continue;
            }
            // A callback fires when from < start <= to, so one at 2 fires on the step from 1.5 to
            // 2 and not again from 2 to 2.5. loopStart also lets in one sitting exactly at from.
            if (item.tween) {
                item.tween->GotoNested(to - item.start, callbacks);
            } else if (callbacks && (loopStart || item.start > from + Time::kTimeEpsilon)) {
                Fire(item.callback);
            }
            if (Dead()) {
                return;
            }
        }
        return;
    }
    // Backwards (a yoyo pass or a rewind): the items touched so far, last first.
    for (std::size_t i = _items.size(); i-- > 0;) {
        // Going last to first means that where items drive the same value, the earliest one writes
        // last and its start value remains.
        Item& item = _items[i];
        if (item.start > from + Time::kTimeEpsilon) {
            continue;
        }
        if (item.tween) {
            item.tween->GotoNested(to - item.start, false);
        } else if (callbacks && item.start > to + Time::kTimeEpsilon) {
            Fire(item.callback);
        }
        if (Dead()) {
            return;
        }
    }
}

// ---- handle ----------------------------------------------------------------------

SequenceCore* Sequence::Timeline() const {
    // The cast is unchecked: a Sequence handle must wrap a SequenceCore.
    return static_cast<SequenceCore*>(_core.get());
}

} // namespace engine::tween
