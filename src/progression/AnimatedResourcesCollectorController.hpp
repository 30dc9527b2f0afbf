#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/resources/CollectItemResourceEvent.hpp"

#include <deque>
#include <functional>
#include <map>

class AnimatedResourceCollector;
class ItemResource;

namespace engine::ui {
class RectTransform;
}

// The reward fly-in of a screen: for each request of its event, a panel slides in from the
// right edge with the counter of the rewarded item, the reward's particles fly into it
// and count the balance up, the panel slides out and only then is the requester told
// (true, 1). Requests that come while one plays wait their turn, so every amount is
// credited from the balance the one before it left. An item without a counter here is
// credited at once, and its requester told at once; so are the requests still waiting when
// the screen hides, and the one playing then ends at once.
//
// Other features fly rewards in by raising the event (see RequestCollect); while no
// screen with a collector shows, nobody serves it and the requester pays by itself.
class AnimatedResourcesCollectorController : public engine::Component {
public:
    using Callback = std::function<void(bool completed, float progress)>;

    struct SceneReferences {
        std::map<const ItemResource*, AnimatedResourceCollector*> resources;
        CollectItemResourceEvent* collectItemResourceEvent = nullptr;
        engine::ui::RectTransform* panel = nullptr;
        float moveDuration = 0.3f;
    };

    explicit AnimatedResourcesCollectorController(SceneReferences references);

    // Raises `event` for the item when a collector serves it; otherwise awards the amount at
    // once with its source and tells `onDone` (true, 1). The one call through which a
    // feature flies a reward in.
    static void RequestCollect(CollectItemResourceEvent& event, ItemResource& item,
                               const CollectItemResourceDetails& details, Callback onDone);

    bool Busy() const { return _current != nullptr || !_queue.empty(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    struct Request {
        ItemResource* item = nullptr;
        CollectItemResourceDetails details;
        Callback callback;
    };

    static void PayAtOnce(ItemResource* item, const CollectItemResourceDetails& details,
                          const Callback& callback);
    void OnCollect(ItemResource* item, CollectItemResourceDetails details, Callback callback);
    void PlayNext();
    void SlideOut(Callback callback);

    SceneReferences _references;
    engine::Vector2 _activePos;
    engine::Vector2 _inactivePos;
    engine::tween::Tween _sequence;
    AnimatedResourceCollector* _current = nullptr;
    std::deque<Request> _queue;
};
