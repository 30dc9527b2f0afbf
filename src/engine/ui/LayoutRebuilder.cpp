/*
 * Lays out a subtree from the top down: Rebuild fits a rect to its content, LayOut places its
 * children, and only then are the children visited, because their own layout reads the size just
 * given. PreferredSize works the other way, adding up content from the leaves. Measuring and
 * placing share one child filter and one gap count, which must stay common to both or a fitted
 * parent would not match its children.
 */
#include "engine/ui/LayoutRebuilder.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <vector>

namespace engine::ui {

namespace {

template <class T>
const T* Enabled(const SceneObject& object) {
    const T* found = object.GetComponent<T>();
    return found != nullptr && found->Enabled() ? found : nullptr;
}

// Keeps sibling order, which LayOut turns into positions. A disabled LayoutElement counts as none,
// so its ignore flag has no effect.
std::vector<RectTransform*> LaidOutChildren(const RectTransform& parent) {
    std::vector<RectTransform*> children;
    const SceneObject& owner = parent.Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        const SceneObject& child = owner.Child(i);
        RectTransform* rect = RectTransform::Of(child);
        const LayoutElement* element = Enabled<LayoutElement>(child);
        if (child.ActiveSelf() && rect != nullptr && (element == nullptr || !element->IgnoreLayout())) {
            children.push_back(rect);
        }
    }
    return children;
}

// Where the block of children starts inside the free space: 0 at the left or top.
float AlignX(render::TextAlign align) {
    switch (align) {
    case render::TextAlign::Top:
    case render::TextAlign::Center:
    case render::TextAlign::Bottom:
        return 0.5f;
    case render::TextAlign::TopRight:
    case render::TextAlign::Right:
    case render::TextAlign::BottomRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

float AlignY(render::TextAlign align) {
    switch (align) {
    case render::TextAlign::Left:
    case render::TextAlign::Center:
    case render::TextAlign::Right:
        return 0.5f;
    case render::TextAlign::BottomLeft:
    case render::TextAlign::Bottom:
    case render::TextAlign::BottomRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// A child with no length along the line (a holder whose content is hidden) gets no spacing
// either, so hiding content closes the line up as if the child were not there.
bool TakesRoom(Vector2 size, bool vertical) {
    return (vertical ? size.y : size.x) > 0;
}

// Three children that take room have two gaps, so a spacing of 10 gives 20; one child or none
// gives 0.
float Gaps(const LayoutGroup& group, int taking) {
    return taking > 1 ? group.Spacing() * static_cast<float>(taking - 1) : 0.0f;
}

void LayOut(RectTransform& parent, const LayoutGroup& group) {
    const std::vector<RectTransform*> children = LaidOutChildren(parent);
    if (children.empty()) {
        return;
    }
    const bool vertical = group.GetAxis() == LayoutGroup::Axis::Vertical;
    const Padding pad = group.GetPadding();
    const engine::Rect own = parent.GetRect();
    const Vector2 inner{own.width - pad.left - pad.right, own.height - pad.top - pad.bottom};

    std::vector<Vector2> sizes;
    float total = 0;
    int taking = 0;
    for (const RectTransform* child : children) {
        const Vector2 preferred = LayoutRebuilder::PreferredSize(*child);
        const engine::Rect current = child->GetRect();
        Vector2 size = vertical ? Vector2{current.width, preferred.y} : Vector2{preferred.x, current.height};
        if (group.ControlChildSize()) {
            (vertical ? size.x : size.y) = vertical ? inner.x : inner.y;
        }
        total += vertical ? size.y : size.x;
        taking += TakesRoom(size, vertical) ? 1 : 0;
        sizes.push_back(size);
    }
    total += Gaps(group, taking);
    const float ax = AlignX(group.ChildAlignment());
    const float ay = AlignY(group.ChildAlignment());
    // Shares out the space the block leaves free. With an inner height of 300, a total of 200 and
    // centre alignment the block starts at 50; a centred block that is too long gets a negative
    // start and sticks out equally at both ends.
    float along = vertical ? (inner.y - total) * ay : (inner.x - total) * ax;
    bool placedOne = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const Vector2 size = sizes[i];
        if (TakesRoom(size, vertical)) {
            // Spacing goes in front of each child with length except the first, which adds up to
            // what Gaps put into the total.
            along += placedOne ? group.Spacing() : 0;
            placedOne = true;
        }
        const float x = vertical ? (inner.x - size.x) * ax : along;
        const float y = vertical ? along : (inner.y - size.y) * ay;
        const Vector2 pivot = child.Pivot();
        // Pinning both anchors to the parent's top left corner makes the size delta the child's
        // whole size, whatever the parent measures.
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta(size);
        // The position is that of the pivot, with y pointing up. For a top padding of 10, y 20,
        // height 40 and a pivot at half height, it is -(10 + 20 + 0.5 * 40) = -50.
        child.SetAnchoredPosition({pad.left + x + pivot.x * size.x, -(pad.top + y + (1 - pivot.y) * size.y)});
        along += vertical ? size.y : size.x;
    }
}

void Rebuild(RectTransform& rect) {
    const SceneObject& owner = rect.Owner();
    // Fitting has to come before LayOut, which reads this rect's size to align and stretch the
    // children.
    if (const ContentSizeFitter* fitter = Enabled<ContentSizeFitter>(owner)) {
        const Vector2 preferred = LayoutRebuilder::PreferredSize(rect);
        Vector2 size = rect.SizeDelta();
        if (fitter->FitWidth()) {
            size.x = preferred.x;
        }
        if (fitter->FitHeight()) {
            size.y = preferred.y;
        }
        rect.SetSizeDelta(size);
    }
    if (const LayoutGroup* group = Enabled<LayoutGroup>(owner)) {
        LayOut(rect, *group);
    }
    // Children that ignore the layout are visited too, since they may hold groups or fitters of
    // their own.
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        if (RectTransform* child = RectTransform::Of(owner.Child(i));
            child != nullptr && owner.Child(i).ActiveSelf()) {
            Rebuild(*child);
        }
    }
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Rebuild(root);
}

// An enabled group is measured by its children, otherwise an enabled label by its text, otherwise
// the current size stands. A LayoutElement has the last word on each axis separately.
Vector2 LayoutRebuilder::PreferredSize(const RectTransform& rect) {
    const SceneObject& owner = rect.Owner();
    Vector2 size;
    if (const LayoutGroup* group = Enabled<LayoutGroup>(owner)) {
        const bool vertical = group->GetAxis() == LayoutGroup::Axis::Vertical;
        int taking = 0;
        for (const RectTransform* child : LaidOutChildren(rect)) {
            const Vector2 part = PreferredSize(*child);
            // Lengths add up along the line and the largest counts across it: children of 100 by
            // 20 and 80 by 30 in a column give 100 by 50 before spacing and padding.
            size = vertical ? Vector2{std::max(size.x, part.x), size.y + part.y}
                            : Vector2{size.x + part.x, std::max(size.y, part.y)};
            taking += TakesRoom(part, vertical) ? 1 : 0;
        }
        const float gaps = Gaps(*group, taking);
        const Padding pad = group->GetPadding();
        size += Vector2{pad.left + pad.right + (vertical ? 0 : gaps),
                        pad.top + pad.bottom + (vertical ? gaps : 0)};
    } else if (const Label* label = Enabled<Label>(owner)) {
        size = label->PreferredSize();
    } else {
        const engine::Rect current = rect.GetRect();
        size = {current.width, current.height};
    }
    if (const LayoutElement* element = Enabled<LayoutElement>(owner)) {
        // Zero is a real override here, and along the parent's line it takes away the child's gap
        // as well.
        size.x = element->PreferredWidth() >= 0 ? element->PreferredWidth() : size.x;
        size.y = element->PreferredHeight() >= 0 ? element->PreferredHeight() : size.y;
    }
    return size;
}

} // namespace engine::ui
