#pragma once

#include "engine/Math.hpp"

#include <string>

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

// One object under the pointer.
struct RaycastResult {
    SceneObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    Vector2 screenPosition; // pixels, y down
    Vector2 worldPosition;  // canvas space of the canvas hit
    bool IsValid() const { return gameObject != nullptr; }
};

// The pointer as handlers see it. Positions are screen pixels, y down, as the window
// reports them; RectTransform::ScreenPointToLocal brings them into a rect.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta; // since the previous event
    SceneObject* pointerPress = nullptr;
    SceneObject* pointerEnter = nullptr;
    SceneObject* pointerDrag = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};

// What components implement to hear the pointer. The object under the press takes the
// press (the first up its parents that handles down or click); it then gets up, and
// click when released over itself. Drags go to the first object up the parents that
// handles drag, once the pointer has moved past the drag threshold; a drag that starts
// on another object than the press cancels the press (up, no click). Enter and exit
// follow the pointer whether it is pressed or not.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// The selected object (an input field with focus) hears these.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& text) = 0;
};

} // namespace engine::ui
