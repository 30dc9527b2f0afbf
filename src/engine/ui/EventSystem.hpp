#pragma once

#include "engine/Callback.hpp"
#include "engine/Math.hpp"
#include "engine/WeakRef.hpp"
#include "engine/ui/CanvasWalker.hpp"
#include "engine/ui/PointerEventData.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace engine::ui {

// Routes the pointer to UI objects (engine system: engine.System<ui::EventSystem>()).
// In the input phase of every frame it takes the pointer events that arrived, casts
// each into the canvases and calls the handler interfaces of PointerEventData.hpp on
// the objects hit; objects under a canvas group that is not interactable take no
// press, click, drag or enter. Back-key presses are raised once each on BackPressed,
// whether UI input is on or not.
class EventSystem {
public:
    explicit EventSystem(Engine& engine);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    // Turning input off cancels a press in progress (up and end of drag, no click) and
    // the hover (exit); pointer events are then dropped until it is turned on again.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    // Screen pixels the pointer must travel while pressed before a drag begins.
    float PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(float pixels) { _dragThreshold = pixels; }

    // Objects under a screen point (pixels, y down), topmost first: higher sorting
    // order first, then later in the hierarchy first. Only graphics that are ray-cast
    // targets in a canvas with an enabled GraphicRaycaster count, outside groups that
    // stop ray casts and inside every mask above them.
    std::vector<RaycastResult> Raycast(Vector2 screenPoint);

    Event<>& BackPressed() { return _backPressed; }

    // Typed text for the selected object (an input field with focus): UTF-8, with
    // "\b" deleting one character and "\n" ending the edit.
    void InjectText(const std::string& text);
    SceneObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(SceneObject* object);

    bool IsPointerPressed() const { return _pressed; }
    // The topmost object under the pointer, as last seen.
    SceneObject* PointerEnter() const { return _enter.Get(); }

private:
    void ProcessFrame();
    RaycastResult Topmost(Vector2 screenPoint);
    void MoveTo(Vector2 screenPoint);
    void Down(Vector2 screenPoint);
    void Move(Vector2 screenPoint);
    void Up(Vector2 screenPoint);
    void UpdateHover(SceneObject* target);
    void EndPress();

    Engine& _engine;
    bool _enabled = true;
    float _dragThreshold = 10.0f;
    bool _pressed = false;
    PointerEventData _data;
    WeakRef<SceneObject> _press;
    WeakRef<SceneObject> _click;
    WeakRef<SceneObject> _drag;
    WeakRef<SceneObject> _enter;
    WeakRef<SceneObject> _selected;
    std::vector<CanvasLayer> _layers;
    Event<> _backPressed;
};

} // namespace engine::ui
