/*
 * Drives one pooled block view from the moment it is placed on the board until it returns to its
 * pool. SetReferences hands over the pool, the two parents and the click callback; Init then
 * readies the view and subscribes it, and Repool undoes that for the next use. In between, the
 * board's calls change the stored power, cell and flags and pass the visible work to the
 * decorations and transform controllers. Shared variables call back into the Apply methods, which
 * work out input, crown and dimming afresh from the current values. Fades and moves finish through
 * callbacks that capture this view, so Repool has to stop them before the view is reused.
 */
#include "board/cell/BoardBlock.hpp"

#include "board/cell/BlockConnector.hpp"
#include "board/cell/BlockVisualsHelper.hpp"
#include "board/effects/BlockExplosionEffect.hpp"
#include "board/effects/PoolsController.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Shine.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <utility>

namespace Kestrion::Tallyworks::Board::Cell {
namespace {

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// Both switches go together, so a closed group neither catches the pointer nor responds to it.
void SetGroupInput(engine::ui::CanvasGroup* group, bool on) {
    if (group != nullptr) {
        group->SetBlocksRaycasts(on);
        group->SetInteractable(on);
    }
}

// Prefers the part the template gave, then a component already on the owner, and adds a new one
// last. TakeViewParts stores the result, so running it again finds the same part and adds nothing.
template <class T>
T& Ensure(T* given, engine::SceneObject& owner) {
    if (given != nullptr) {
        return *given;
    }
    T* found = owner.GetComponent<T>();
    return found != nullptr ? *found : owner.AddComponent<T>();
}

} // namespace

void BoardBlock::Awake() {
    TakeViewParts();
}

// Moves and fades need somewhere to land; a view made without them gets its own.
void BoardBlock::TakeViewParts() {
    _parts.rectTransform = &Ensure(_parts.rectTransform, Owner());
    _parts.blockCanvasGroup = &Ensure(_parts.blockCanvasGroup, Owner());
}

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
    // Repeated here so that Init does not depend on Awake having run: both controllers below are
    // given these parts.
    TakeViewParts();
    if (_parts.uiShiny != nullptr) {
        _parts.uiShiny->Stop();
    }
    _selectedToMove = false;
    _transformController.Init(_parts.rectTransform, position, size, parent);
    _decorationsController.Init(BlockDecorationsController::Parts{
        .canvasGroup = _parts.blockCanvasGroup,
        .valueText = _parts.valueText,
        .backgroundImage = _parts.backgroundImage,
        .backgroundGradient = _parts.backgroundGradient,
        .crownContainer = _parts.crownContainer,
        .sparkleAnimationController = _parts.sparkleAnimationController,
        .blockParticleController = _parts.blockParticlesController,
        .gradientPower = _parts.gradientPower,
        .infinitySprite = _parts.infinitySprite,
        .epicRaceDecoration = _parts.epicRacesDecoration,
    });
    // A reused block must not carry the decoration of its former cell into its new one.
    _hasEpicRaceDecoration = false;
    _connectorsParent = connectorsParent;
    // Safe to repeat on a view that is still subscribed, because the flag makes the second call do
    // nothing.
    Subscribe();
    HideOverlay();
    // A view taken from the pool starts unlit, whatever its former cell was.
    _guidedTutorialPossibleChainValue = false;
    _selectedInChain = false;
    // Reads the state as it is now, so the block has the right input before the variable next
    // changes.
    ApplyGameState();
    // The crown stays off until a power is set, as SetPowerOfTwo is what runs the crown rule.
    _decorationsController.HideHighestValue();
}

// Listening ends first, so that no change of a shared variable restarts an effect during the
// cleanup. The connector goes back before the block and its pointer is cleared, so the next use
// takes a fresh one. Handing over the block comes last, because the pool may give it out again
// from then on. Without a pool the rest of the cleanup still happens.
void BoardBlock::Repool() {
    Unsubscribe();
    // Nothing scheduled for this block may land on it once it is back in the pool or reused.
    engine::tween::Tweens::KillTweensOf(Owner());
    for (const engine::DelayedCall& call : _pendingCalls) {
        call.Cancel();
    }
    _pendingCalls.clear();
    _decorationsController.HideHighestValue();
    _transformController.StopMovement();
    // A stopped move never runs its completion, which is where this flag is normally cleared.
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

// The flag keeps the block from being registered twice, which would run each handler twice per
// change. Unsubscribe must list the same variables and handlers as this method; a pair missing
// there would go on calling a view that is back in the pool.
void BoardBlock::Subscribe() {
    if (_subscribed) {
        return;
    }
    _subscribed = true;
    if (_parts.gameStateVariable != nullptr) {
        _parts.gameStateVariable->Subscribe(engine::Bind<&BoardBlock::ApplyGameState>(this));
    }
    if (_parts.currentMaxValueVariable != nullptr) {
        _parts.currentMaxValueVariable->Subscribe(engine::Bind<&BoardBlock::ApplyCrownRule>(this));
    }
    if (_parts.guidedTutorialInProgress != nullptr) {
        _parts.guidedTutorialInProgress->Subscribe(engine::Bind<&BoardBlock::ApplyOverlayStatus>(this));
    }
    if (_parts.guidedTutorialChainLength != nullptr) {
        _parts.guidedTutorialChainLength->Subscribe(engine::Bind<&BoardBlock::ApplyOverlayStatus>(this));
    }
}

void BoardBlock::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    if (_parts.gameStateVariable != nullptr) {
        _parts.gameStateVariable->Unsubscribe(engine::Bind<&BoardBlock::ApplyGameState>(this));
    }
    if (_parts.currentMaxValueVariable != nullptr) {
        _parts.currentMaxValueVariable->Unsubscribe(engine::Bind<&BoardBlock::ApplyCrownRule>(this));
    }
    if (_parts.guidedTutorialInProgress != nullptr) {
        _parts.guidedTutorialInProgress->Unsubscribe(engine::Bind<&BoardBlock::ApplyOverlayStatus>(this));
    }
    if (_parts.guidedTutorialChainLength != nullptr) {
        _parts.guidedTutorialChainLength->Unsubscribe(engine::Bind<&BoardBlock::ApplyOverlayStatus>(this));
    }
}

// The two groups are never open together: state 1 opens the event trigger for drawing chains,
// state 3 the button for power-ups, and other states close both. A missing variable reads as 0 and
// so closes both.
void BoardBlock::ApplyGameState() {
    const int state = _parts.gameStateVariable != nullptr ? _parts.gameStateVariable->Value() : 0;
    SetGroupInput(_parts.eventTriggerCanvasGroup, state == kReadyForInput);
    SetGroupInput(_parts.buttonCanvasGroup, state == kUsingPowerUp);
}

void BoardBlock::SetPowerOfTwo(int powerOfTwo) {
    _powerOfTwo = powerOfTwo;
    ApplyCrownRule();
}

// The crown needs a power that reaches both the template's minimum and the game's highest. With a
// minimum of 9 and a highest of 10, a block of 10 gets it and a block of 9 does not; when the
// highest rises to 11, the block of 10 loses it. A block already above the stored highest passes
// too, so the crown does not depend on which of the two is updated first. Without the variable the
// minimum alone decides.
void BoardBlock::ApplyCrownRule() {
    const int highest =
        _parts.currentMaxValueVariable != nullptr ? _parts.currentMaxValueVariable->Value().Value() : 0;
    if (_powerOfTwo < _parts.minValueToShowHighestValueEffects || _powerOfTwo < highest) {
        // Also cancels a show still waiting, which would put the crown back on a block that
        // just lost it.
        _decorationsController.HideHighestValue();
    } else {
        _decorationsController.ShowHighestValueDelayed(kCrownDelay);
    }
}

void BoardBlock::SetGuidedTutorialPossibleChainValue(bool possible) {
    _guidedTutorialPossibleChainValue = possible;
    ApplyOverlayStatus();
}

// Dims a block during the guided game once a chain has begun, unless the block is in the chain or
// could continue it. It runs after a change of any of these inputs and acts only when the outcome
// differs, so a growing chain does not restart a fade that is already under way.
void BoardBlock::ApplyOverlayStatus() {
    const bool guided =
        _parts.guidedTutorialInProgress != nullptr && _parts.guidedTutorialInProgress->Value();
    const int chainLength =
        _parts.guidedTutorialChainLength != nullptr ? _parts.guidedTutorialChainLength->Value() : 0;
    const bool shown = guided && chainLength != 0 && !_selectedInChain && !_guidedTutorialPossibleChainValue;
    if (shown == _overlayShown || _parts.overlay == nullptr) {
        _overlayShown = shown;
        return;
    }
    _overlayShown = shown;
    // A fade-out left running would switch off an overlay that has been shown again in the
    // meantime.
    _overlayFade.Kill();
    auto* group = _parts.overlay->GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        _parts.overlay->SetActive(shown);
        return;
    }
    // The overlay has to be active before it fades in, and stays active through a fade-out until
    // the completion below switches it off.
    if (shown) {
        _parts.overlay->SetActive(true);
    }
    engine::tween::Tweener fade = engine::tween::DOFade(*group, shown ? 1.0f : 0.0f, kOverlayFadeDuration);
    if (!shown) {
        fade.OnComplete([overlay = _parts.overlay] { overlay->SetActive(false); });
    }
    _overlayFade = fade;
}

// Hides the dimming at once, without a fade, for a view that is being set up. The alpha goes to
// zero as well, so the next show fades in from nothing.
void BoardBlock::HideOverlay() {
    _overlayFade.Kill();
    _overlayShown = false;
    SetActive(_parts.overlay, false);
    if (_parts.overlay != nullptr) {
        if (auto* group = _parts.overlay->GetComponent<engine::ui::CanvasGroup>()) {
            group->SetAlpha(0.0f);
        }
    }
}

void BoardBlock::UpdateDetails(int powerOfTwo, int row, int column) {
    UpdateDetails(powerOfTwo);
    UpdateDetails(row, column);
}

// The decorations take the new power before the connector is recoloured, because BlockColor reads
// the colour from them. The connector is used directly rather than through GetConnector, so a
// change of value does not take a line from the pool.
void BoardBlock::UpdateDetails(int powerOfTwo) {
    SetPowerOfTwo(powerOfTwo);
    _decorationsController.UpdateForValue(powerOfTwo);
    if (_connector != nullptr) {
        _connector->UpdateColor(BlockColor());
    }
}

void BoardBlock::UpdateDetails(int row, int column) {
    _row = row;
    _column = column;
}

// The scale returns to 1 after each change of parent, so a block does not carry the enlarged
// selected look into its new place.
void BoardBlock::UpdateParent(engine::ui::RectTransform* parent) {
    _transformController.UpdateParent(parent);
    _parts.rectTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
}

engine::Vector3 BoardBlock::LocalPosition() const {
    return _parts.rectTransform != nullptr ? _parts.rectTransform->LocalPosition() : engine::Vector3{};
}

engine::Vector2 BoardBlock::WorldPosition() const {
    return _parts.rectTransform != nullptr ? _parts.rectTransform->Position() : engine::Vector2{};
}

engine::Vector2 BoardBlock::Size() const {
    return _parts.rectTransform != nullptr ? _parts.rectTransform->SizeDelta() : engine::Vector2{};
}

float BoardBlock::Alpha() const {
    return _parts.blockCanvasGroup != nullptr ? _parts.blockCanvasGroup->Alpha() : 1.0f;
}

// On completion the line's start follows the block and the falling flag is cleared before the
// callback runs, so the callback sees a block that has arrived. That moment comes after the
// waitForCallback pause, so the block counts as falling until then. A move that is stopped skips
// all of this.
void BoardBlock::MoveToPosition(engine::Vector3 target, float moveDuration, float delay,
                                float waitForCallback, Action callback) {
    _transformController.MoveToPosition(target, moveDuration, delay, waitForCallback,
                                        [this, callback = std::move(callback)] {
                                            if (_connector != nullptr) {
                                                _connector->UpdateOrigin(LocalPosition().XY());
                                            }
                                            _selectedToMove = false;
                                            if (callback) {
                                                callback();
                                            }
                                        });
}

// Setting the flag to true only records it and shows nothing; the show methods below do that.
// SetEpicRaceDecorationStatus changes flag and picture together.
void BoardBlock::SetHasEpicRaceDecoration(bool status) {
    _hasEpicRaceDecoration = status;
    if (!status && _decorationsController.EpicRaceDecorationActive()) {
        _decorationsController.SetEpicRaceDecorationStatus(false);
    }
}

void BoardBlock::SetEpicRaceDecorationStatus(bool status) {
    _decorationsController.SetEpicRaceDecorationStatus(status);
    _hasEpicRaceDecoration = status;
}

void BoardBlock::ShowEpicRaceDecoration() {
    _decorationsController.ShowEpicRaceDecoration();
}

void BoardBlock::ShowEpicRaceDecorationWithDelay(float delay) {
    _decorationsController.ShowEpicRaceDecorationWithDelay(delay);
}

// Without a decoration part the block's own position stands in, so a caller still gets a usable
// point.
engine::Vector2 BoardBlock::GetEpicRaceDecorationPosition() const {
    return _parts.epicRacesDecoration != nullptr ? _decorationsController.GetEpicRaceDecorationPosition()
                                                 : WorldPosition();
}

void BoardBlock::Punch() {
    _transformController.ScaleEffect(_parts.punchScaleSize, _parts.punchScaleDuration,
                                     _parts.punchScaleVibrato);
}

// The flag is set before the overlay rule runs, since the rule reads it: a block joining the chain
// loses its dimming.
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

// The selected look comes first, so the callback finds the block already under the selected parent
// and can still undo the look with HideSelectedState.
void BoardBlock::OnClick() {
    ShowSelectedState();
    if (_onClickOnBlockCallback) {
        _onClickOnBlockCallback(this);
    }
}

void BoardBlock::ShowSelectedState() {
    UpdateParent(_selectedStateParent);
    _transformController.ShowSelectedState(nullptr);
}

// The block stays under the selected parent while it shrinks and changes parent when the effect
// completes.
void BoardBlock::HideSelectedState() {
    _transformController.HideSelectedState([this] { UpdateParent(_normalStateParent); });
}

// Gives null when there is no pool or it holds no effects. Callers then leave out the burst but
// still run the fade, so the block's removal or new value never depends on an effect being
// available.
Effects::BlockExplosionEffect* BoardBlock::TakeExplosion() {
    if (_poolsController == nullptr || !_poolsController->HasExplosionEffects()) {
        return nullptr;
    }
    Effects::BlockExplosionEffect& effect = _poolsController->GetBlockExplosionEffect();
    effect.SetReferences(_poolsController);
    return &effect;
}

void BoardBlock::OnRemoveValueFromTheBoard() {
    if (_parts.uiShiny != nullptr) {
        _parts.uiShiny->Play();
    }
    // The call is kept so that Repool can cancel it. Otherwise a block repooled within the 0.2 s
    // would explode in its next cell.
    _pendingCalls.push_back(Invoke([this] { ExplodeAndRepool(); }, kRemoveDelay));
}

// Read from the scene each time, because selection moves the block between two parents. A burst
// placed under this parent can use the block's local position as it is.
engine::ui::RectTransform* BoardBlock::Parent() const {
    engine::SceneObject* parent = Owner().Parent();
    return parent != nullptr ? engine::ui::RectTransform::Of(*parent) : nullptr;
}

// The return to the pool waits for the fade to end, so the view is not reused while it is still
// visible.
void BoardBlock::FadeOutAndRepool() {
    _decorationsController.ExplodeAndDisappear([this] { Repool(); });
}

void BoardBlock::ExplodeAndRepool() {
    if (Effects::BlockExplosionEffect* effect = TakeExplosion()) {
        effect->Animate(BlockColor(), Parent(), LocalPosition());
    }
    FadeOutAndRepool();
}

// The merged colour is looked up by value, because this block keeps its own power and colour until
// it is repooled. The burst gets the chain's positions in place of the block's own.
void BoardBlock::ExplodeForMerge(const std::vector<engine::Vector3>& positions, int index, int mergedValue) {
    if (Effects::BlockExplosionEffect* effect = TakeExplosion()) {
        effect->Animate(positions, BlockColor(),
                        BlockVisualsHelper::GetBlockBackgroundColor(mergedValue).ToColor(), Parent(), index);
    }
    FadeOutAndRepool();
}

// The burst is started first, while the block still has its old colour. The new power is set once
// the block has faded out, so the number is not seen to change. onUpdate runs after the power is
// stored but before the block is visible again, as its return waits another 0.25 s. This block
// stays on the board and is not repooled.
void BoardBlock::ExplodeAndUpdateValue(int index, int mergedValue, Action onUpdate) {
    if (Effects::BlockExplosionEffect* effect = TakeExplosion()) {
        effect->Animate(BlockColor(), BlockVisualsHelper::GetBlockBackgroundColor(mergedValue).ToColor(),
                        Parent(), index, LocalPosition());
    }
    _decorationsController.Disappear([this, mergedValue, onUpdate = std::move(onUpdate)] {
        UpdateDetails(mergedValue);
        _decorationsController.Appear(kAppearDelay, nullptr);
        if (onUpdate) {
            onUpdate();
        }
    });
}

void BoardBlock::OnSwapWithBlock(const BoardBlock& target, int row, int column) {
    // The grid takes the block into its new cell now, and the board takes input again
    // before the turn ends: a chain drawn meanwhile must find the block where the grid has it.
    UpdateDetails(row, column);
    // The target's position is copied when the turn starts, so the target may move away meanwhile.
    // At the end the selected look is dropped and the line's start is set to the place reached.
    _transformController.SwapWithBlock(target.LocalPosition(), [this] {
        HideSelectedState();
        if (Connector::BlockConnector* connector = GetConnector()) {
            connector->UpdateOrigin(LocalPosition().XY());
        }
    });
}

// Position and colour are set once, when the line is taken. Afterwards UpdateDetails keeps the
// colour current, and the ends of moves and swaps keep the origin current. Callers must check for
// null, as a board without connectors gives none.
Connector::BlockConnector* BoardBlock::GetConnector() {
    if (_connector == nullptr && _poolsController != nullptr && _poolsController->HasConnectors()) {
        _connector = &_poolsController->GetBlockConnector();
        _connector->Init(LocalPosition().XY(), BlockColor(), _connectorsParent);
    }
    return _connector;
}

void BoardBlock::UpdateConnectorWithLocalPosition(engine::Vector3 localPosition) {
    if (Connector::BlockConnector* connector = GetConnector()) {
        connector->UpdateWithLocalPosition(localPosition.XY());
    }
}

void BoardBlock::UpdateConnectorWithScreenPosition(std::optional<engine::Vector2> position) {
    // Without a point the line stays as it was, and none is taken from the pool.
    if (!position) {
        return;
    }
    if (Connector::BlockConnector* connector = GetConnector()) {
        connector->UpdateWithScreenPosition(*position);
    }
}

} // namespace Kestrion::Tallyworks::Board::Cell
