#include "board/cell/BoardBlock.hpp"

#include "board/cell/BlockConnector.hpp"
#include "board/cell/BlockVisualsHelper.hpp"
#include "board/effects/PoolsController.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <utility>

namespace Kestrion::Tallyworks::Board::Cell {
namespace {

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void SetGroupInput(engine::ui::CanvasGroup* group, bool on) {
    if (group != nullptr) {
        group->SetBlocksRaycasts(on);
        group->SetInteractable(on);
    }
}

} // namespace

void BoardBlock::SetReferences(Pools::PoolsController* poolsController,
                               engine::ui::RectTransform* normalStateParent,
                               engine::ui::RectTransform* selectedStateParent, ClickCallback onClickOnBlock) {
    _poolsController = poolsController;
    _normalStateParent = normalStateParent;
    _selectedStateParent = selectedStateParent;
    _onClickOnBlockCallback = std::move(onClickOnBlock);
}

void BoardBlock::Init(engine::Vector2 position, engine::Vector2 size, engine::ui::RectTransform* parent,
                      engine::ui::RectTransform* connectorsParent) {
    _selectedToMove = false;
    UpdateParent(parent);
    SetLocalPosition(engine::Vector3(position));
    _size = size;
    if (_parts.rectTransform != nullptr) {
        _parts.rectTransform->SetSizeDelta(size);
    }
    SetAlpha(1.0f);
    // A reused block must not carry the decoration of its former cell into its new one.
    SetEpicRaceDecorationStatus(false);
    _connectorsParent = connectorsParent;
    Subscribe();
    _overlayShown = false;
    SetActive(_parts.overlay, false);
    _selectedInChain = false;
    ApplyGameState();
    HideHighestValue();
}

void BoardBlock::Repool() {
    Unsubscribe();
    // Nothing scheduled for this block may land on it once it is back in the pool or reused.
    engine::tween::Tweens::KillTweensOf(Owner());
    engine::tween::Tweens::Kill(this);
    for (const engine::DelayedCall& call : _pendingCalls) {
        call.Cancel();
    }
    _pendingCalls.clear();
    HideHighestValue();
    _selectedToMove = false;
    SetEpicRaceDecorationStatus(false);
    if (_connector != nullptr && _poolsController != nullptr) {
        _poolsController->RepoolConnection(*_connector);
    }
    _connector = nullptr;
    if (_poolsController != nullptr) {
        _poolsController->RepoolBlock(*this);
    }
}

void BoardBlock::Subscribe() {
    if (_subscribed) {
        return;
    }
    _subscribed = true;
    if (_parts.gameStateVariable != nullptr) {
        _parts.gameStateVariable->Subscribe(engine::Bind(this, &BoardBlock::ApplyGameState));
    }
    if (_parts.currentMaxValueVariable != nullptr) {
        _parts.currentMaxValueVariable->Subscribe(engine::Bind(this, &BoardBlock::ApplyCrownRule));
    }
    if (_parts.guidedTutorialInProgress != nullptr) {
        _parts.guidedTutorialInProgress->Subscribe(engine::Bind(this, &BoardBlock::ApplyOverlayStatus));
    }
    if (_parts.guidedTutorialChainLength != nullptr) {
        _parts.guidedTutorialChainLength->Subscribe(engine::Bind(this, &BoardBlock::ApplyOverlayStatus));
    }
}

void BoardBlock::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    if (_parts.gameStateVariable != nullptr) {
        _parts.gameStateVariable->Unsubscribe(engine::Bind(this, &BoardBlock::ApplyGameState));
    }
    if (_parts.currentMaxValueVariable != nullptr) {
        _parts.currentMaxValueVariable->Unsubscribe(engine::Bind(this, &BoardBlock::ApplyCrownRule));
    }
    if (_parts.guidedTutorialInProgress != nullptr) {
        _parts.guidedTutorialInProgress->Unsubscribe(engine::Bind(this, &BoardBlock::ApplyOverlayStatus));
    }
    if (_parts.guidedTutorialChainLength != nullptr) {
        _parts.guidedTutorialChainLength->Unsubscribe(engine::Bind(this, &BoardBlock::ApplyOverlayStatus));
    }
}

void BoardBlock::ApplyGameState() {
    const int state = _parts.gameStateVariable != nullptr ? _parts.gameStateVariable->Value() : 0;
    SetGroupInput(_parts.eventTriggerCanvasGroup, state == kReadyForInput);
    SetGroupInput(_parts.buttonCanvasGroup, state == kUsingPowerUp);
}

void BoardBlock::SetPowerOfTwo(int powerOfTwo) {
    _powerOfTwo = powerOfTwo;
    ApplyCrownRule();
}

void BoardBlock::ApplyCrownRule() {
    const int highest =
        _parts.currentMaxValueVariable != nullptr ? _parts.currentMaxValueVariable->Value().Value() : 0;
    if (_powerOfTwo < _parts.minValueToShowHighestValueEffects || _powerOfTwo < highest) {
        HideHighestValue();
    } else {
        ShowHighestValueDelayed(kCrownDelay);
    }
}

void BoardBlock::ShowHighestValueDelayed(float delay) {
    _crownShow.Cancel();
    _crownShow = Invoke([this] { ShowHighestValue(); }, delay);
}

void BoardBlock::ShowHighestValue() {
    if (_hasHighestValue) {
        return;
    }
    _hasHighestValue = true;
    SetActive(_parts.crownContainer, true);
}

void BoardBlock::HideHighestValue() {
    _crownShow.Cancel();
    _hasHighestValue = false;
    SetActive(_parts.crownContainer, false);
}

void BoardBlock::SetGuidedTutorialPossibleChainValue(bool possible) {
    _guidedTutorialPossibleChainValue = possible;
    ApplyOverlayStatus();
}

void BoardBlock::ApplyOverlayStatus() {
    const bool guided =
        _parts.guidedTutorialInProgress != nullptr && _parts.guidedTutorialInProgress->Value();
    const int chainLength =
        _parts.guidedTutorialChainLength != nullptr ? _parts.guidedTutorialChainLength->Value() : 0;
    _overlayShown = guided && chainLength != 0 && !_selectedInChain && !_guidedTutorialPossibleChainValue;
    SetActive(_parts.overlay, _overlayShown);
}

void BoardBlock::UpdateDetails(int powerOfTwo, int row, int column) {
    UpdateDetails(powerOfTwo);
    UpdateDetails(row, column);
}

void BoardBlock::UpdateDetails(int powerOfTwo) {
    SetPowerOfTwo(powerOfTwo);
    ShowValue();
    if (_connector != nullptr) {
        _connector->UpdateColor(BlockVisualsHelper::GetBlockBackgroundColor(_powerOfTwo).ToColor());
    }
}

void BoardBlock::UpdateDetails(int row, int column) {
    _row = row;
    _column = column;
}

void BoardBlock::ShowValue() {
    if (_parts.valueText != nullptr) {
        _parts.valueText->SetText(BlockVisualsHelper::GetBlockDisplayValue(_powerOfTwo));
    }
}

void BoardBlock::UpdateParent(engine::ui::RectTransform* parent) {
    if (_parts.rectTransform == nullptr || parent == nullptr) {
        return;
    }
    Owner().SetParent(&parent->Owner());
    _parts.rectTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void BoardBlock::SetLocalPosition(engine::Vector3 position) {
    _localPosition = position;
    if (_parts.rectTransform != nullptr) {
        _parts.rectTransform->SetLocalPosition(position);
    }
}

engine::Vector2 BoardBlock::WorldPosition() const {
    return _parts.rectTransform != nullptr ? _parts.rectTransform->position() : _localPosition.XY();
}

void BoardBlock::MoveToPosition(engine::Vector3 target, float moveDuration, float delay,
                                float waitForCallback, Action callback) {
    engine::tween::Tweens::Kill(&_localPosition);
    engine::tween::Sequence move = engine::tween::Tweens::NewSequence();
    move.AppendInterval(delay);
    move.Append(engine::tween::Tweens::To([this] { return _localPosition; },
                                          [this](engine::Vector3 p) { SetLocalPosition(p); }, target,
                                          moveDuration)
                    .SetEase(engine::tween::Ease::Linear));
    if (waitForCallback > 0.0f) {
        move.AppendInterval(waitForCallback);
    }
    move.OnComplete([this, callback = std::move(callback)] {
        if (_connector != nullptr) {
            _connector->UpdateOrigin({_localPosition.x, _localPosition.y});
        }
        _selectedToMove = false;
        if (callback) {
            callback();
        }
    });
    move.SetTarget(&_localPosition).SetLink(*this);
}

void BoardBlock::SetHasEpicRaceDecoration(bool status) {
    _hasEpicRaceDecoration = status;
    if (!status) {
        ShowRaceDecorationObject(false);
    }
}

void BoardBlock::SetEpicRaceDecorationStatus(bool status) {
    ShowRaceDecorationObject(status);
    _hasEpicRaceDecoration = status;
}

void BoardBlock::ShowRaceDecorationObject(bool shown) {
    SetActive(_parts.epicRacesDecoration, shown);
}

void BoardBlock::ShowEpicRaceDecoration() {
    ShowRaceDecorationObject(true);
}

void BoardBlock::ShowEpicRaceDecorationWithDelay(float delay) {
    _pendingCalls.push_back(Invoke([this] { ShowEpicRaceDecoration(); }, delay));
}

void BoardBlock::Punch() {
    if (_parts.rectTransform == nullptr) {
        return;
    }
    engine::tween::Tweens::Kill(_parts.rectTransform);
    _parts.rectTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::tween::DOPunchScale(*_parts.rectTransform, _parts.punchScaleSize, _parts.punchScaleDuration,
                                _parts.punchScaleVibrato, 1.0f)
        .SetEase(engine::tween::Ease::OutSine);
}

void BoardBlock::OnSelect() {
    _selectedInChain = true;
    ApplyOverlayStatus();
    Punch();
}

void BoardBlock::OnDeselect() {
    _selectedInChain = false;
    ApplyOverlayStatus();
    if (Connector::BlockConnector* connector = GetConnector()) {
        connector->Disable();
    }
    Punch();
}

void BoardBlock::OnClick() {
    ShowSelectedState();
    if (_onClickOnBlockCallback) {
        _onClickOnBlockCallback(this);
    }
}

void BoardBlock::ShowSelectedState() {
    UpdateParent(_selectedStateParent);
    if (_parts.rectTransform != nullptr) {
        engine::tween::Tweens::Kill(_parts.rectTransform);
        _parts.rectTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
        engine::tween::DOScale(*_parts.rectTransform, 1.25f, 0.25f)
            .SetEase(engine::tween::Ease::InOutElastic);
    }
}

void BoardBlock::HideSelectedState() {
    if (_parts.rectTransform != nullptr) {
        engine::tween::Tweens::Kill(_parts.rectTransform);
        engine::tween::DOScale(*_parts.rectTransform, 1.0f, 0.25f)
            .SetEase(engine::tween::Ease::InOutElastic)
            .OnComplete([this] { UpdateParent(_normalStateParent); });
    } else {
        UpdateParent(_normalStateParent);
    }
}

void BoardBlock::SetAlpha(float alpha) {
    _alpha = alpha;
    if (_parts.blockCanvasGroup != nullptr) {
        _parts.blockCanvasGroup->SetAlpha(alpha);
    }
}

engine::tween::Tweener BoardBlock::Fade(float alpha) {
    engine::tween::Tweens::Kill(&_alpha);
    return engine::tween::Tweens::To([this] { return _alpha; }, [this](float a) { SetAlpha(a); }, alpha,
                                     kFadeDuration)
        .SetTarget(&_alpha)
        .SetLink(*this);
}

void BoardBlock::OnRemoveValueFromTheBoard() {
    _pendingCalls.push_back(Invoke([this] { ExplodeAndRepool(); }, kRemoveDelay));
}

void BoardBlock::ExplodeAndRepool() {
    Fade(0.0f).OnComplete([this] { Repool(); });
}

void BoardBlock::ExplodeForMerge(const std::vector<engine::Vector3>& /*positions*/, int /*index*/,
                                 int /*mergedValue*/) {
    Fade(0.0f).OnComplete([this] { Repool(); });
}

void BoardBlock::ExplodeAndUpdateValue(int /*index*/, int mergedValue, Action onUpdate) {
    Fade(0.0f).OnComplete([this, mergedValue, onUpdate = std::move(onUpdate)] {
        UpdateDetails(mergedValue);
        Fade(1.0f).SetDelay(kAppearDelay);
        if (onUpdate) {
            onUpdate();
        }
    });
}

void BoardBlock::OnSwapWithBlock(const BoardBlock& target, int row, int column) {
    engine::tween::Tweens::Kill(&_localPosition);
    engine::tween::Tweens::To([this] { return _localPosition; },
                              [this](engine::Vector3 p) { SetLocalPosition(p); }, target.LocalPosition(),
                              kSwapDuration)
        .SetTarget(&_localPosition)
        .SetLink(*this)
        .OnComplete([this, row, column] {
            UpdateDetails(row, column);
            HideSelectedState();
            if (Connector::BlockConnector* connector = GetConnector()) {
                connector->UpdateOrigin({_localPosition.x, _localPosition.y});
            }
        });
    if (_parts.rectTransform != nullptr) {
        engine::tween::DOLocalRotate(*_parts.rectTransform, {0.0f, 0.0f, 360.0f}, kSwapDuration,
                                     engine::tween::RotateMode::FastBeyond360)
            .SetRelative();
    }
}

Connector::BlockConnector* BoardBlock::GetConnector() {
    if (_connector == nullptr && _poolsController != nullptr && _poolsController->HasConnectors()) {
        _connector = &_poolsController->GetBlockConnector();
        _connector->Init({_localPosition.x, _localPosition.y},
                         BlockVisualsHelper::GetBlockBackgroundColor(_powerOfTwo).ToColor(),
                         _connectorsParent);
    }
    return _connector;
}

void BoardBlock::UpdateConnectorWithLocalPosition(engine::Vector3 localPosition) {
    if (Connector::BlockConnector* connector = GetConnector()) {
        connector->UpdateWithLocalPosition({localPosition.x, localPosition.y});
    }
}

void BoardBlock::UpdateConnectorWithScreenPosition(std::optional<engine::Vector2> position) {
    if (!position) {
        return;
    }
    if (Connector::BlockConnector* connector = GetConnector()) {
        connector->UpdateWithScreenPosition(*position);
    }
}

} // namespace Kestrion::Tallyworks::Board::Cell
