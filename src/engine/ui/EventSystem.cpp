/*
 * Turns queued pointer events into handler calls on scene objects. ProcessFrame hands each event
 * to Down, Move or Up, which refresh position, hit and hover through MoveTo before calling press,
 * drag or click handlers. Down picks separate press, click and drag targets, Move may hand the
 * gesture from the press to the drag, and Up or SetEnabled finishes it through EndPress. The
 * pointer handlers share one PointerEventData, so its fields must be set before a call and cleared
 * only after it.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/GraphicEffect.hpp"

#include <algorithm>

namespace engine::ui {

namespace {

template <class Handler>
std::vector<Handler*> HandlersOn(SceneObject& object) {
    std::vector<Handler*> found = object.GetComponents<Handler>();
    // The handler interface is cast across to Component, so a class that implements one must also
    // derive from Component.
    std::erase_if(found, [](Handler* handler) {
        return !dynamic_cast<const Component*>(handler)->IsActiveAndEnabled();
    });
    return found;
}

template <class Handler, class Call>
void Execute(SceneObject* object, Call call) {
    if (object == nullptr) {
        return;
    }
    // The list is fixed before the first call, so a handler that one of these calls adds or
    // enables does not hear this event.
    for (Handler* handler : HandlersOn<Handler>(*object)) {
        call(*handler);
    }
}

// The first object from `start` up its parents that may take the pointer and handles it.
template <class Handler>
SceneObject* FindInChain(SceneObject* start) {
    for (SceneObject* o = start; o != nullptr; o = o->Parent()) {
        if (!HandlersOn<Handler>(*o).empty()) {
            // The nearest handler decides even when it is locked: a locked button inside a
            // clickable panel swallows the click instead of passing it to the panel.
            return CanvasGroup::AllowsInteraction(*o) ? o : nullptr;
        }
    }
    return nullptr;
}

// False for a null object, which lets UpdateHover(nullptr) climb past the root and exit the whole
// chain.
bool IsSelfOrAncestor(const SceneObject* ancestor, const SceneObject* object) {
    for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

EventSystem::EventSystem(Engine& engine) : _engine(engine) {
    _engine.Hooks(FramePhase::Input).Add(Bind<&EventSystem::ProcessFrame>(this));
}

EventSystem::~EventSystem() {
    _engine.Hooks(FramePhase::Input).Remove(Bind<&EventSystem::ProcessFrame>(this));
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    // Handlers run while _enabled is still true and the press data is still filled in; EndPress
    // clears that data only after they have been told.
    if (!enabled) {
        if (_pressed) {
            Execute<IPointerUpHandler>(_press.Get(), [&](auto& h) { h.OnPointerUp(_data); });
            if (_data.dragging) {
                Execute<IEndDragHandler>(_drag.Get(), [&](auto& h) { h.OnEndDrag(_data); });
            }
            EndPress();
        }
        UpdateHover(nullptr);
    }
    _enabled = enabled;
}

std::vector<RaycastResult> EventSystem::Raycast(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    // Beside the play area of a wide window (or past any screen's edge) is nothing to
    // touch, even where a graphic reaches beyond the canvas.
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (!screen.Contains(screenPoint)) {
        return hits;
    }
    // Collected anew for each cast, so changes made by a handler for an earlier event in the same
    // frame already count.
    CanvasWalker::Collect(_engine, _layers);
    for (auto layer = _layers.rbegin(); layer != _layers.rend(); ++layer) {
        if (!layer->raycastable) {
            continue;
        }
        const float scale = layer->scaleFactor;
        // Flips y, since canvas space runs upwards from the bottom edge: on a screen 1920 high at
        // scale 2, the point (200, 1720) becomes (100, 100).
        const Vector2 canvasPoint{screenPoint.x / scale,
                                  (static_cast<float>(Screen::Height()) - screenPoint.y) / scale};
        for (auto node = layer->nodes.rbegin(); node != layer->nodes.rend(); ++node) {
            if (node->kind != CanvasNode::Kind::Element || !node->blocksRaycasts ||
                (node->clipped && !node->clip.Contains(canvasPoint))) {
                continue;
            }
            const auto& effects = node->rect->GetParts().effects;
            if (std::any_of(effects.begin(), effects.end(), [&](const GraphicEffect* effect) {
                    return effect->IsActiveAndEnabled() && effect->LetsThrough(canvasPoint);
                })) {
                continue;
            }
            // Clips and effects are tested in canvas space, but graphics are tested in the
            // object's own space, hence the inverse map.
            const Vector2 local = node->placement.world.Inverse().Apply(canvasPoint);
            for (Graphic* graphic : node->rect->GetParts().graphics) {
                if (graphic->IsActiveAndEnabled() && graphic->RaycastTarget() &&
                    graphic->HitTest(local, node->placement.rect)) {
                    hits.push_back({&graphic->Owner(), graphic, layer->canvas, layer->sortingOrder,
                                    screenPoint, canvasPoint});
                    // One hit per object, however many of its graphics lie under the point.
                    break;
                }
            }
        }
    }
    return hits;
}

void EventSystem::InjectText(const std::string& text) {
    Execute<ITextInputHandler>(_selected.Get(), [&](auto& h) { h.OnTextInput(text); });
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* previous = _selected.Get();
    if (previous == object) {
        return;
    }
    // Stored before the callbacks, so handlers that ask for the selection see the new object, and
    // selecting that object again from inside one returns at once.
    _selected = WeakRef<SceneObject>(object);
    Execute<IDeselectHandler>(previous, [](auto& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](auto& h) { h.OnSelect(); });
}

void EventSystem::ProcessFrame() {
    for (int presses = _engine.Pointer().TakeBackPresses(); presses > 0; --presses) {
        _backPressed.Invoke();
    }
    // Events are taken from the queue even while input is off, so they are not replayed later. The
    // flag is tested per event: a handler that turns input off also drops the rest of the batch.
    for (const input::PointerEvent& event : _engine.Pointer().TakeEvents()) {
        if (!_enabled) {
            continue;
        }
        switch (event.kind) {
        case input::PointerEvent::Kind::Down:
            Down(event.screenPosition);
            break;
        case input::PointerEvent::Kind::Move:
            Move(event.screenPosition);
            break;
        case input::PointerEvent::Kind::Up:
            Up(event.screenPosition);
            break;
        }
    }
}

RaycastResult EventSystem::Topmost(Vector2 screenPoint) {
    const std::vector<RaycastResult> hits = Raycast(screenPoint);
    return hits.empty() ? RaycastResult{nullptr, nullptr, nullptr, 0, screenPoint, {}} : hits.front();
}

void EventSystem::MoveTo(Vector2 screenPoint) {
    // Must come before position is overwritten, as it measures the step from the previous event.
    _data.delta = screenPoint - _data.position;
    _data.position = screenPoint;
    _data.pointerCurrentRaycast = Topmost(screenPoint);
    UpdateHover(_data.pointerCurrentRaycast.gameObject);
}

void EventSystem::Down(Vector2 screenPoint) {
    if (_pressed) {
        return; // single touch: a second finger is ignored
    }
    MoveTo(screenPoint);
    // The jump from the last known position to a new touch is not movement.
    _data.delta = {};
    SceneObject* hit = _data.pointerCurrentRaycast.gameObject;
    _pressed = true;
    _data.pressPosition = screenPoint;
    _data.pointerPressRaycast = _data.pointerCurrentRaycast;
    _data.eligibleForClick = true;
    _data.dragging = false;

    SceneObject* press = FindInChain<IPointerDownHandler>(hit);
    SceneObject* click = FindInChain<IPointerClickHandler>(hit);
    // An object that handles only clicks still becomes the press target, so it can be told of the
    // release and lose the press to a drag.
    if (press == nullptr) {
        press = click;
    }
    // Pressing anything but the selected object clears the selection; the pressed object is not
    // selected here.
    if (_selected.Get() != nullptr && _selected.Get() != press) {
        SetSelectedGameObject(nullptr);
    }
    _press = WeakRef<SceneObject>(press);
    _click = WeakRef<SceneObject>(click);
    // Looked up apart from the press, so touching a button inside a draggable list arms both.
    _drag = WeakRef<SceneObject>(FindInChain<IDragHandler>(hit));
    _data.pointerPress = press;
    _data.pointerDrag = _drag.Get();
    Execute<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(_data); });
}

void EventSystem::Move(Vector2 screenPoint) {
    MoveTo(screenPoint);
    SceneObject* drag = _drag.Get();
    if (!_pressed || drag == nullptr) {
        return;
    }
    if (!_data.dragging) {
        // Measured from the press position, not the last event: at a threshold of 10, being 6
        // across and 8 down from it is exactly 10 and starts the drag. Once started, moving back
        // does not end it.
        if (Vector2::Distance(screenPoint, _data.pressPosition) < _dragThreshold) {
            return;
        }
        _data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(_data); });
        // If one object is both press and drag target, it keeps the press and can still be clicked
        // on release.
        if (SceneObject* press = _press.Get(); press != nullptr && press != drag) {
            // The drag takes the gesture over: the press ends without a click.
            Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(_data); });
            _press.Reset();
            _data.pointerPress = nullptr;
            _data.eligibleForClick = false;
        }
    }
    Execute<IDragHandler>(drag, [&](auto& h) { h.OnDrag(_data); });
}

void EventSystem::Up(Vector2 screenPoint) {
    if (!_pressed) {
        return;
    }
    // MoveTo rather than Move: the release updates position and hover but neither starts a drag
    // nor sends OnDrag.
    MoveTo(screenPoint);
    Execute<IPointerUpHandler>(_press.Get(), [&](auto& h) { h.OnPointerUp(_data); });
    SceneObject* click = _click.Get();
    // Compares the objects that handle the click, not the graphics hit, so pressing a button's
    // label and releasing on its icon counts. The lookup also fails if a group has locked the
    // object since the press.
    if (click != nullptr && _data.eligibleForClick &&
        FindInChain<IPointerClickHandler>(_data.pointerCurrentRaycast.gameObject) == click) {
        Execute<IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(_data); });
    }
    if (_data.dragging) {
        Execute<IEndDragHandler>(_drag.Get(), [&](auto& h) { h.OnEndDrag(_data); });
    }
    EndPress();
}

void EventSystem::EndPress() {
    _pressed = false;
    _press.Reset();
    _click.Reset();
    _drag.Reset();
    _data.pointerPress = nullptr;
    _data.pointerDrag = nullptr;
    _data.dragging = false;
    _data.eligibleForClick = false;
}

// Exits the old chain and enters the new one, innermost first, leaving shared ancestors alone.
// Moving from panel/row/icon to panel/button exits icon and row, enters button and sends nothing
// to panel.
void EventSystem::UpdateHover(SceneObject* target) {
    SceneObject* previous = _enter.Get();
    if (previous == target) {
        return;
    }
    SceneObject* common = previous;
    while (common != nullptr && !IsSelfOrAncestor(common, target)) {
        common = common->Parent();
    }
    for (SceneObject* o = previous; o != nullptr && o != common; o = o->Parent()) {
        Execute<IPointerExitHandler>(o, [&](auto& h) { h.OnPointerExit(_data); });
    }
    // Switched between the two loops: exit handlers still see the old pointerEnter, enter handlers
    // the new one.
    _enter = WeakRef<SceneObject>(target);
    _data.pointerEnter = target;
    for (SceneObject* o = target; o != nullptr && o != common; o = o->Parent()) {
        // The exit loop has no such check, so an object locked while hovered still learns that the
        // pointer left.
        if (CanvasGroup::AllowsInteraction(*o)) {
            Execute<IPointerEnterHandler>(o, [&](auto& h) { h.OnPointerEnter(_data); });
        }
    }
}

} // namespace engine::ui
