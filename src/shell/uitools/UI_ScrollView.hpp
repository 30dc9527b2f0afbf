#pragma once

#include "engine/Callback.hpp"
#include "engine/Math.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <cmath>
#include <concepts>
#include <vector>

// A pooled grid list: a fixed set of rows laid out in the scroll view's content, one row
// pitch apart. While the player scrolls, a row that leaves the visible band by more
// than the threshold jumps to the other end of the set and is told its new line. The
// scroll view itself only takes the pointer while the list's screen is active. Add it
// after the object's ScrollRect; the rows are the content's children when it starts.
template <class T>
requires requires(T& row, int index) {
    row.SetIndex(index);
}
class UI_ScrollView : public UIBehaviour_Component {
public:
    struct ScrollElement {
        engine::ui::RectTransform* rectTransform = nullptr;
        T* scrollComponent = nullptr;
    };

    // How far past the band's edge, in content units, a row may go before it jumps.
    static constexpr float _threshold = 250.0f;

    int numberOfItemsPerLine = 10;
    int totalNumberOfItems = 125;

    void Activated() override {
        if (_scrollRect != nullptr) {
            _scrollRect->SetEnabled(true);
        }
        UIBehaviour_Component::Activated();
    }

    void Deactivated() override {
        if (_scrollRect != nullptr) {
            _scrollRect->SetEnabled(false);
        }
        UIBehaviour_Component::Deactivated();
        if (_scrollRect != nullptr) {
            _scrollRect->StopMovement();
        }
    }

    const std::vector<ScrollElement>& Items() const { return _items; }
    float RecordOffsetY() const { return _recordOffsetY; }
    float DisableMarginY() const { return _disableMarginY; }
    engine::Vector2 StartPosition() const { return _startPosition; }
    engine::ui::ScrollRect* ScrollView() const { return _scrollRect; }

    // Tells every row the line its position stands for.
    void SetStartIndex() {
        for (const ScrollElement& item : _items) {
            item.scrollComponent->SetIndex(GetIndex(item.rectTransform->AnchoredPosition().y));
        }
    }

protected:
    void Awake() override {
        _scrollRect = Owner().template GetComponent<engine::ui::ScrollRect>();
        if (_scrollRect != nullptr) {
            _scrollRect->SetEnabled(false);
        }
    }

    void Start() override {
        if (_scrollRect != nullptr) {
            _scrollRect->OnValueChanged().Add(engine::Bind<&UI_ScrollView::Scrolled>(this));
        }
        SetItems();
    }

    void OnDestroy() override {
        if (_scrollRect != nullptr) {
            _scrollRect->OnValueChanged().Remove(engine::Bind<&UI_ScrollView::Scrolled>(this));
        }
    }

    unsigned Updates() const override { return kNoUpdates; }

    // The line that an anchored height stands for, halves to the even neighbour. A list
    // without a pitch (fewer than two rows) has only line 0.
    virtual int GetIndex(float y) const {
        if (_recordOffsetY <= 0.0f) {
            return 0;
        }
        return static_cast<int>(std::nearbyint(y / _recordOffsetY));
    }

    virtual void OnScroll(engine::Vector2 /*position*/) {
        if (!IsActive() || _scrollRect == nullptr || _recordOffsetY <= 0.0f) {
            return;
        }
        const engine::ui::RectTransform* view = _scrollRect->Rect();
        const float jump = _recordOffsetY * static_cast<float>(_items.size());
        for (const ScrollElement& item : _items) {
            const float y = view->InverseTransformPoint(item.rectTransform->Position()).y;
            float moveBy = 0.0f;
            if (y > _disableMarginY + _threshold) {
                moveBy = -jump;
            } else if (y < -_threshold - _disableMarginY) {
                moveBy = jump;
            } else {
                continue;
            }
            const engine::Vector2 anchored =
                item.rectTransform->AnchoredPosition() + engine::Vector2{0.0f, moveBy};
            item.rectTransform->SetAnchoredPosition(anchored);
            item.scrollComponent->SetIndex(GetIndex(anchored.y));
        }
    }

    // Every child of the content that carries a T is a row, in child order; the pitch is
    // the distance between the first two.
    virtual void SetItems() {
        _items.clear();
        engine::ui::RectTransform* content = _scrollRect != nullptr ? _scrollRect->Content() : nullptr;
        if (content == nullptr) {
            return;
        }
        const engine::SceneObject& holder = content->Owner();
        for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
            engine::SceneObject& child = holder.Child(i);
            T* row = child.template GetComponent<T>();
            auto* rect = child.template GetComponent<engine::ui::RectTransform>();
            if (row != nullptr && rect != nullptr) {
                _items.push_back({rect, row});
            }
        }
        _itemCount = static_cast<int>(_items.size());
        _startPosition = content->AnchoredPosition();
        _recordOffsetY = _items.size() < 2 ? 0.0f
                                           : std::abs(_items[1].rectTransform->AnchoredPosition().y -
                                                      _items[0].rectTransform->AnchoredPosition().y);
        _disableMarginY = _recordOffsetY * static_cast<float>(_itemCount) * 0.5f;
    }

private:
    void Scrolled(engine::Vector2 position) { OnScroll(position); }

    std::vector<ScrollElement> _items;
    int _itemCount = 0;
    engine::ui::ScrollRect* _scrollRect = nullptr;
    engine::Vector2 _startPosition;
    float _recordOffsetY = 0.0f;
    float _disableMarginY = 0.0f;
};
