#pragma once

#include "engine/Callback.hpp"
#include "engine/Math.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"
#include "shell/uitools/ScrollElementBase.hpp"

#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

// A vertical list of any length drawn with a fixed set of rows: enough copies of the
// row template to cover the viewport, plus ExtraElements. As the content scrolls, a row
// that has left the band around the viewport moves to the other end and is given the
// next index there. The content is anchored at the viewport's top with its pivot at its
// own top; rows hang from the content's top. Add it after the object's ScrollRect has
// its content: it reads both when it wakes.
template <class T>
class VerticalRecyclerView : public UIBehaviour_Component {
    static_assert(std::is_base_of_v<ScrollElementBase, T>);

public:
    explicit VerticalRecyclerView(engine::Prefab rowTemplate) : _rowTemplatePrefab(std::move(rowTemplate)) {}

    int TotalNumberOfElements() const { return _totalNumberOfElements; }
    // The live rows, top row first.
    const std::vector<T*>& Elements() const { return _elements; }
    float ElementHeight() const { return _elementHeight; }
    float ContentHeight() const { return _contentHeight; }
    int RequiredElements() const { return _requiredElements; }
    bool Initialized() const { return _initialized; }
    engine::ui::ScrollRect* ScrollView() const { return _scrollRect; }

    // Sizes the content for `totalNumberOfElements` rows and shows the list from the top.
    virtual void Initialize(int totalNumberOfElements) {
        _totalNumberOfElements = totalNumberOfElements;
        _contentHeight = CalculateContentHeight();
        if (engine::ui::RectTransform* content = Content()) {
            content->SetSizeDelta({0.0f, _contentHeight});
        }
        SetStartPosition();
        SetInitialized();
    }

    // Measures the viewport and makes the rows that cover it.
    void UpdateView() {
        engine::ui::RectTransform* viewport = _scrollRect != nullptr ? _scrollRect->Viewport() : nullptr;
        _viewportHeight = viewport != nullptr ? viewport->GetRect().height : 0.0f;
        // A template without height would ask for endless rows.
        const int covering =
            _elementHeight > 0.0f ? static_cast<int>(std::ceil(_viewportHeight / _elementHeight)) : 0;
        _requiredElements = covering + ExtraElements();
        FillScrollView();
    }

    // Every step is checked: the rows leave no spare height beyond one row, so a step
    // passed over could show a gap at an edge until the next.
    void OnScroll(engine::Vector2 /*position*/) {
        if (!_initialized) {
            return;
        }
        while (CheckFirstElement()) {
        }
        while (CheckLastElement()) {
        }
    }

    // The top row, once it is above the band, goes under the bottom row; true when it
    // moved.
    bool CheckFirstElement() {
        if (_elements.size() < 2) {
            return false;
        }
        T* first = _elements.front();
        T* last = _elements.back();
        if (ViewportOffset() + RowY(*first) <= Band() - GetEndSpace()) {
            return false;
        }
        SetRowY(*first, RowY(*last) - _elementHeight);
        first->SetIndex(last->Index() + 1);
        _elements.erase(_elements.begin());
        _elements.push_back(first);
        return true;
    }

    // The bottom row, once it is below the band, goes above the top row; true when it
    // moved.
    bool CheckLastElement() {
        if (_elements.size() < 2) {
            return false;
        }
        T* first = _elements.front();
        T* last = _elements.back();
        if (ViewportOffset() + RowY(*last) >= -Band() - GetEndSpace()) {
            return false;
        }
        SetRowY(*last, RowY(*first) + _elementHeight);
        last->SetIndex(first->Index() - 1);
        _elements.pop_back();
        _elements.insert(_elements.begin(), last);
        return true;
    }

protected:
    virtual int ExtraElements() const { return 1; }

    void Awake() override {
        _scrollRect = Owner().template GetComponent<engine::ui::ScrollRect>();
        for (T* row : Owner().template GetComponentsInChildren<T>()) {
            _elements.push_back(row);
        }
        MeasureTemplate();
        if (_scrollRect != nullptr) {
            _scrollRect->OnValueChanged().Add(engine::Bind<&VerticalRecyclerView::OnScroll>(this));
        }
    }

    void Start() override { UpdateView(); }

    void OnDestroy() override {
        if (_scrollRect != nullptr) {
            _scrollRect->OnValueChanged().Remove(engine::Bind<&VerticalRecyclerView::OnScroll>(this));
        }
    }

    unsigned Updates() const override { return kNoUpdates; }

    virtual void SetInitialized() { _initialized = true; }

    virtual float CalculateContentHeight() {
        return _elementHeight * static_cast<float>(_totalNumberOfElements);
    }

    virtual void FillScrollView() {
        engine::ui::RectTransform* content = Content();
        if (content == nullptr) {
            return;
        }
        for (int i = 0; i < _requiredElements; ++i) {
            engine::SceneObject& copy = content->Owner().Instantiate(_rowTemplatePrefab);
            if (T* row = copy.template GetComponent<T>()) {
                _elements.push_back(row);
            }
        }
    }

    virtual void SetStartPosition() {
        if (engine::ui::RectTransform* content = Content()) {
            content->SetAnchoredPosition({0.0f, 0.0f});
        }
        if (_scrollRect != nullptr) {
            _scrollRect->StopMovement();
        }
        const std::size_t placed =
            std::min(_elements.size(), static_cast<std::size_t>(std::max(_requiredElements, 0)));
        for (std::size_t i = 0; i < placed; ++i) {
            SetRowY(*_elements[i], -(static_cast<float>(i) * _elementHeight + _elementHeight / 2.0f));
        }
        SetElements();
    }

    virtual void SetElements() {
        const std::size_t placed =
            std::min(_elements.size(), static_cast<std::size_t>(std::max(_requiredElements, 0)));
        for (std::size_t i = 0; i < placed; ++i) {
            _elements[i]->SetIndex(static_cast<int>(i));
        }
    }

    // Room kept below the last row (a footer), in content units.
    virtual float GetEndSpace() { return 0.0f; }

    engine::ui::RectTransform* Content() const {
        return _scrollRect != nullptr ? _scrollRect->Content() : nullptr;
    }

private:
    // The rows span the band from half their count's height above the viewport's middle
    // to as far below it, so that a row moves only once it is wholly out of view.
    float Band() const { return static_cast<float>(_requiredElements) * _elementHeight * 0.5f; }
    // From the content's anchor line (the viewport's top) to the viewport's middle.
    float ViewportOffset() const { return ContentY() + _viewportHeight * 0.5f; }
    float ContentY() const {
        const engine::ui::RectTransform* content = Content();
        return content != nullptr ? content->AnchoredPosition().y : 0.0f;
    }
    static float RowY(const T& row) { return RectOf(row)->AnchoredPosition().y; }
    static void SetRowY(T& row, float y) {
        if (engine::ui::RectTransform* rect = RectOf(row)) {
            rect->SetAnchoredPosition({0.0f, y});
        }
    }
    static engine::ui::RectTransform* RectOf(const T& row) {
        return row.Owner().template GetComponent<engine::ui::RectTransform>();
    }

    // The template is built once, switched off, beside the rows, to read its height; it
    // stays there as the list's pattern.
    void MeasureTemplate() {
        engine::ui::RectTransform* content = Content();
        if (content == nullptr) {
            return;
        }
        engine::Prefab idle = _rowTemplatePrefab;
        idle.active = false;
        const engine::SceneObject& probe = content->Owner().Instantiate(idle);
        if (const auto* rect = probe.template GetComponent<engine::ui::RectTransform>()) {
            _elementHeight = rect->GetRect().height;
        }
    }

    engine::Prefab _rowTemplatePrefab;
    engine::ui::ScrollRect* _scrollRect = nullptr;
    std::vector<T*> _elements;
    int _requiredElements = 0;
    int _totalNumberOfElements = 0;
    float _contentHeight = 0.0f;
    bool _initialized = false;
    float _viewportHeight = 0.0f;
    float _elementHeight = 0.0f;
};
