#pragma once

#include "engine/WeakRef.hpp"
#include "shell/ui/BackButtonSystem.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

namespace engine::ui {
class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
} // namespace engine::ui

// A button that the back key presses: it joins the back-button system while its
// screen's content is active. The key presses it only when a player could tap it: its
// object is active, the button is enabled and interactable, and nothing else covers
// the button's centre.
class BackButtonObject : public UIBehaviour_Component {
public:
    explicit BackButtonObject(BackButtonSystem& controller) : _controller(&controller) {}

    void Activated() override;
    void Deactivated() override;
    virtual bool CanBePressed();
    // Its screen's content is active.
    virtual bool ConditionSatisfied() { return IsActive(); }

    // The button on its object or below, inactive ones included; looked up on first use.
    engine::ui::Button* GetButton();
    // The sorting order of its screen's canvas; 0 without one.
    int SortingOrder();
    // Runs the button's click actions when the condition holds.
    void Press();

protected:
    void OnDestroy() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    bool Reachable(const engine::ui::Button& button) const;
    void Leave();

    // The system may be gone first when the run ends.
    engine::WeakRef<BackButtonSystem> _controller;
    engine::WeakRef<engine::ui::Button> _button;
};

// Pressable only while the canvas on its object is enabled.
class BackButtonObjectWithCanvas : public BackButtonObject {
public:
    using BackButtonObject::BackButtonObject;
    bool CanBePressed() override;

protected:
    void Awake() override;

private:
    engine::WeakRef<engine::ui::Canvas> _canvas;
};

// Pressable only while the graphic on its object takes ray casts.
class BackButtonObjectWithGraphic : public BackButtonObject {
public:
    using BackButtonObject::BackButtonObject;
    bool CanBePressed() override;

protected:
    void Awake() override;

private:
    engine::WeakRef<engine::ui::Graphic> _graphic;
};

// Pressable only while the canvas group on its object is enabled, interactable and
// blocks ray casts.
class BackButtonObjectWithCanvasGroup : public BackButtonObject {
public:
    using BackButtonObject::BackButtonObject;
    bool CanBePressed() override;

protected:
    void Awake() override;

private:
    engine::WeakRef<engine::ui::CanvasGroup> _canvasGroup;
};

// As with a canvas group, and the image on its object takes ray casts too.
class BackButtonObjectWithCanvasGroupAndImage : public BackButtonObjectWithCanvasGroup {
public:
    using BackButtonObjectWithCanvasGroup::BackButtonObjectWithCanvasGroup;
    bool CanBePressed() override;

protected:
    void Awake() override;

private:
    engine::WeakRef<engine::ui::Image> _image;
};
