#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

// Padding inside a layout group's rect, in reference units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object in a column (Vertical) or a row
// (Horizontal), in sibling order, `spacing` apart; a child of no length along the line
// takes no spacing either. Each child takes its preferred size along the line (a
// LayoutElement, a nested group's content, a label's text, or else its current size);
// across it, it takes the full width or height with controlChildSize, else keeps its
// size. `childAlignment` places the block and the children inside the padding. The
// layout is redone every frame before drawing, and at once with
// LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public UIBehaviour {
public:
    enum class Axis { Vertical, Horizontal };

    explicit LayoutGroup(Axis axis = Axis::Vertical) : _axis(axis) {}

    Axis GetAxis() const { return _axis; }
    Padding GetPadding() const { return _padding; }
    void SetPadding(Padding padding) { _padding = padding; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    render::TextAlign ChildAlignment() const { return _alignment; }
    void SetChildAlignment(render::TextAlign alignment) { _alignment = alignment; }
    bool ControlChildSize() const { return _controlChildSize; }
    void SetControlChildSize(bool on) { _controlChildSize = on; }

protected:
    void LateUpdate() override;
    unsigned Updates() const override { return kLateUpdate; }

private:
    Axis _axis;
    Padding _padding;
    float _spacing = 0;
    render::TextAlign _alignment = render::TextAlign::TopLeft;
    bool _controlChildSize = false;
};

// Overrides what layout groups read of a child.
class LayoutElement : public UIBehaviour {
public:
    // Negative: not set.
    float PreferredWidth() const { return _preferredWidth; }
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredSize(float width, float height) { _preferredWidth = width, _preferredHeight = height; }
    // Left out of its parent's layout.
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }

private:
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    bool _ignoreLayout = false;
};

// Sizes its rect to the preferred size of its content on the chosen axes.
class ContentSizeFitter : public UIBehaviour {
public:
    bool FitWidth() const { return _fitWidth; }
    bool FitHeight() const { return _fitHeight; }
    void SetFit(bool width, bool height) { _fitWidth = width, _fitHeight = height; }

private:
    bool _fitWidth = false;
    bool _fitHeight = true;
};

} // namespace engine::ui
