/*
 * Runs a script of steps as a chain of timed sequences. Init decides whether to play; ShowTutorial
 * copies the script, and NextStep advances the index, sets up the board and shows the step. A step
 * ends through its time or through a merge reported by the board; both lead to
 * HideStepAndContinue, which fades the step out and schedules NextStep again, until Complete
 * starts the real game. One sequence drives the step and another the hand, with a delayed call
 * between hand loops, so each has to be stopped before its successor starts.
 */
#include "tutorial/TutorialController.hpp"

#include "analytics/AnalyticsBridge.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"
#include "tutorial/TutorialBoard.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace Kestrion::Tallyworks::Tutorial {

namespace tw = engine::tween;
using engine::ui::CanvasGroup;
using engine::ui::RectTransform;

namespace {

// Fixed keys shared by all steps, whereas a step's own texts come from the script.
constexpr const char* kInvalidMergeTitle = "tutorial_invalid_merge_title";
constexpr const char* kInvalidMergeSubtitle = "tutorial_invalid_merge_subtitle";

// A fade group that starts hidden and never takes the pointer.
CanvasGroup& AddFadeGroup(engine::ui::Label& label) {
    auto& group = label.Owner().AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    return group;
}

// Sets x and z to 0 as well, so a sideways offset given to the label elsewhere is lost.
void SetLocalY(engine::ui::Label* label, float y) {
    if (label != nullptr) {
        RectTransform::Of(label->Owner())->SetLocalPosition({0, y, 0});
    }
}

} // namespace

TutorialController::TutorialController(References references) : _references(std::move(references)) {}

// A missing variable counts as no tutorial.
bool TutorialController::TutorialInProgress() const {
    return _references.tutorialInProgress != nullptr && _references.tutorialInProgress->Value();
}

// The range check covers both ends of a run: the index is -1 before the first step and equals the
// step count after the last. A current step with three blocks gives 3.
int TutorialController::RequiredMergeBlocks() const {
    if (!TutorialInProgress() || !_script || _currentTutorialStepIndex < 0 ||
        _currentTutorialStepIndex >= static_cast<int>(_script->Steps.size())) {
        return 0;
    }
    return static_cast<int>(
        _script->Steps[static_cast<std::size_t>(_currentTutorialStepIndex)].Blocks.size());
}

void TutorialController::Init() {
    _subTitleRectTransform =
        _references.subTitleText != nullptr ? RectTransform::Of(_references.subTitleText->Owner()) : nullptr;
    if (_references.needsToShowTutorial != nullptr && _references.needsToShowTutorial->Value()) {
        // At once: a tutorial cut short by closing the app is not shown again.
        _references.needsToShowTutorial->SetValue(false);
        if (_references.tutorialState != nullptr) {
            _references.tutorialState->Activate();
        }
        Prepare();
        // Off before the first step, so that a script that completes at once leaves them on.
        SetInGameElements(false);
        ShowTutorial();
        return;
    }
    // Clears the flag even though nothing was played, so that a value left true cannot make this
    // ordinary game count as a tutorial.
    if (_references.tutorialInProgress != nullptr) {
        _references.tutorialInProgress->SetValue(false);
    }
    SetInGameElements(true);
}

void TutorialController::Prepare() {
    if (_references.tutorialInProgress != nullptr) {
        _references.tutorialInProgress->SetValue(true);
    }
    // NextStep increments before it reads, so -1 makes step 0 the first.
    _currentTutorialStepIndex = -1;
    // The new group is kept in _references, so a second Prepare finds it and does not add another
    // to the same label.
    if (_references.titleText != nullptr && _references.titleCanvasGroup == nullptr) {
        _references.titleCanvasGroup = &AddFadeGroup(*_references.titleText);
    }
    if (_references.subTitleText != nullptr && _references.subTitleCanvasGroup == nullptr) {
        _references.subTitleCanvasGroup = &AddFadeGroup(*_references.subTitleText);
    }
    if (_references.handImage != nullptr) {
        _references.handImage->SetColor({1, 1, 1, 0});
    }
    if (_references.handContainer != nullptr) {
        _references.handContainer->Owner().SetActive(false);
    }
}

// The pause button is hidden as well as made unresponsive; the buttons in the list only stop
// responding and stay in view.
void TutorialController::SetInGameElements(bool on) {
    if (_references.inGameBottomButtonsContainer != nullptr) {
        _references.inGameBottomButtonsContainer->SetActive(on);
    }
    if (_references.pauseButton != nullptr) {
        _references.pauseButton->Owner().SetActive(on);
        _references.pauseButton->SetInteractable(on);
    }
    for (engine::ui::Button* button : _references.inGameButtons) {
        if (button != nullptr) {
            button->SetInteractable(on);
        }
    }
}

// The pointer leads into the variable's own value and is good only until that value changes, which
// is why ShowTutorial copies what it points to before playing.
const TutorialSettings* TutorialController::Script() const {
    if (_references.tutorial == nullptr || !_references.tutorial->Value().has_value()) {
        return nullptr;
    }
    return &*_references.tutorial->Value();
}

void TutorialController::ShowTutorial() {
    const TutorialSettings* script = Script();
    if (script == nullptr) {
        CoreLogger::Error("Invalid tutorial data!", {"TutorialController"});
        // Without a script there is nothing to play: the real game follows, in the next
        // frame, once the new game that started this one has run its course.
        Invoke([this] { Complete(); }, 0);
        return;
    }
    _script = *script;
    // An empty script passes TutorialSettings::CanComplete, so it can arrive here; it ends in the
    // same deferred way as a missing one.
    if (_script->Steps.empty()) {
        Invoke([this] { Complete(); }, 0);
        return;
    }
    NextStep();
}

// Reached from ShowTutorial for the first step and from HideStepAndContinue for later ones. With
// two steps the index goes 0, 1, then 2, which equals the size and ends the tutorial.
void TutorialController::NextStep() {
    HideHand();
    ++_currentTutorialStepIndex;
    if (!_script || _currentTutorialStepIndex >= static_cast<int>(_script->Steps.size())) {
        Complete();
        return;
    }
    SetupBoardForStep(_script->Steps[static_cast<std::size_t>(_currentTutorialStepIndex)]);
    ShowStep();
}

// Places the step's blocks and derives from their positions the hand's path, the cut-out and the
// height of the texts. It has to run before ShowStep, which uses these results.
void TutorialController::SetupBoardForStep(const TutorialStep& step) {
    _animatedHandPoints.clear();
    // Stored before the board is checked, because ShowStep dereferences it even when there is no
    // board.
    _tutorialStep = step;
    TutorialBoard* board = _references.boardController;
    if (board == nullptr) {
        return;
    }
    // The size comes before the blocks, since it decides the cell positions that the created
    // blocks report back.
    board->TutorialUpdateBoardSize(step.BoardRows, step.BoardColumns);
    board->TutorialClearBoard();
    const float scale = board->GameCanvasScale();
    const RectTransform* space =
        _references.handContainer != nullptr ? _references.handContainer->ParentRect() : nullptr;
    int highestPower = -1;
    // The bounds start inverted, so the first block sets all four. lowest() is needed for the
    // upper one: min() of a float is a small positive number, and blocks at negative positions
    // would never replace it.
    engine::Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    engine::Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const TutorialBlockInfo& block : step.Blocks) {
        const engine::Vector2 position =
            board->TutorialCreateBlockWithDetails(block.Row, block.Column, block.PowerOfTwo);
        // Undoes the canvas scale: at scale 2, a position of (100, 50) becomes (50, 25).
        engine::Vector2 point{position.x / scale, position.y / scale};
        // The positions are on the game canvas; the hand moves in its container's parent.
        if (space != nullptr) {
            point = space->InverseTransformPoint(point);
        }
        // Points keep the order of the script's blocks, so that order is the path the hand traces.
        _animatedHandPoints.push_back({point.x, point.y, 0});
        highestPower = std::max(highestPower, block.PowerOfTwo);
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    const engine::Vector2 blockSize = board->BlockSize();
    if (step.Blocks.empty()) {
        // Nothing to leave lit: an empty cut-out at the centre of the space.
        _topBlockYPosition = 0;
        SetMask({0, 0}, {0, 0});
    } else {
        // The texts start one block size plus the offset above the highest block: with high.y 100
        // and blocks 80 tall, 100 + 80 + 30 = 210.
        _topBlockYPosition = high.y + blockSize.y + SubtitleBlockOffset;
        // The cut-out reaches one block size past the outermost positions. Blocks 80 wide and tall
        // at (-40, 0) and (40, 0) give corners (-120, -80) and (120, 80).
        SetMask({low.x - blockSize.x, low.y - blockSize.y}, {high.x + blockSize.x, high.y + blockSize.y});
    }
    // A step without blocks passes -1 here.
    board->TutorialUpdateMaxValue(highestPower);
}

// Turns two corners into a size and a centre: (-120, -80) and (120, 80) give 240 by 160 around (0,
// 0). The mask is left enlarged, and ShowStep shrinks it to scale 1 when the step waits for input.
void TutorialController::SetMask(engine::Vector2 bottomLeft, engine::Vector2 topRight) {
    RectTransform* mask = _references.maskTransform;
    if (mask == nullptr) {
        return;
    }
    mask->SetSizeDelta({topRight.x - bottomLeft.x, topRight.y - bottomLeft.y});
    mask->SetLocalPosition({(bottomLeft.x + topRight.x) / 2, (bottomLeft.y + topRight.y) / 2, 0});
    mask->SetLocalScale({kMaskStartScale, kMaskStartScale, kMaskStartScale});
}

// An empty key gives an empty text without a lookup, which also wipes the previous step's text.
// Without a localization system the key itself is shown.
void TutorialController::SetTexts(const std::string& titleKey, const std::string& subTitleKey) {
    const auto localized = [this](const std::string& key) {
        if (key.empty()) {
            return std::string();
        }
        return _references.localizationSystem != nullptr
                   ? _references.localizationSystem->Localize(key, TextCase::AsIs)
                   : key;
    };
    if (_references.titleText != nullptr) {
        _references.titleText->SetText(localized(titleKey));
    }
    if (_references.subTitleText != nullptr) {
        _references.subTitleText->SetText(localized(subTitleKey));
    }
}

void TutorialController::SetBackgroundMasked(bool masked) {
    if (_references.backgroundImage != nullptr) {
        _references.backgroundImage->SetEnabled(!masked);
    }
    if (_references.maskedBackground != nullptr) {
        _references.maskedBackground->SetActive(masked);
    }
}

// Builds the step's timeline. The mask fades in from 0 to 0.2 s, the title from 0.1 to 0.3 s and
// the subtitle from 0.2 to 0.4 s; what follows depends on the step's trigger.
void TutorialController::ShowStep() {
    const TutorialStep& step = *_tutorialStep;
    if (_references.analyticsBridge != nullptr && _script) {
        // Steps are reported counting from 1, while the index counts from 0.
        _references.analyticsBridge->ReportTutorialStep(_script->TutorialId, _currentTutorialStepIndex + 1);
    }
    SetTexts(step.Title, step.SubTitle);
    if (step.Blocks.empty()) {
        SetLocalY(_references.titleText, step.TitleYPosition);
        SetLocalY(_references.subTitleText, step.SubTitleYPosition);
    } else {
        // The title is stacked on the subtitle by the latter's height: with the subtitle at 210
        // and 60 high, the title goes to 270.
        const float subTitleHeight =
            _subTitleRectTransform != nullptr ? _subTitleRectTransform->SizeDelta().y : 0;
        SetLocalY(_references.subTitleText, _topBlockYPosition);
        SetLocalY(_references.titleText, _topBlockYPosition + subTitleHeight);
    }
    // The fades run towards 1 from the current alpha, so each group has to start at 0 for a fade
    // to be seen.
    for (CanvasGroup* group : {_references.titleCanvasGroup, _references.subTitleCanvasGroup,
                               _references.maskContainerCanvasGroup}) {
        if (group != nullptr) {
            group->SetAlpha(0);
        }
    }
    const bool waitsForInput = step.ContinueTrigger == TutorialContinueTrigger::WaitForUserInput;
    if (waitsForInput && _references.maskContainer != nullptr) {
        _references.maskContainer->SetActive(true);
    }
    SetBackgroundMasked(waitsForInput);

    // Stops whatever is left of the previous sequence, whose tweens would otherwise work on the
    // same groups.
    _sequence.Kill();
    _sequence = tw::Tweens::NewSequence();
    _sequence.SetLink(*this);
    if (_references.maskContainerCanvasGroup != nullptr) {
        _sequence.Insert(0, tw::DOFade(*_references.maskContainerCanvasGroup, 1, kFadeDuration));
    }
    if (_references.titleCanvasGroup != nullptr) {
        _sequence.Insert(0.1f, tw::DOFade(*_references.titleCanvasGroup, 1, kFadeDuration));
    }
    if (_references.subTitleCanvasGroup != nullptr) {
        _sequence.Insert(0.2f, tw::DOFade(*_references.subTitleCanvasGroup, 1, kFadeDuration));
    }
    // The full length of the fades, even where a part is missing, so that every step
    // keeps its timing.
    _sequence.InsertCallback(2 * kFadeDuration, [] {});

    // A merge callback left from an earlier step must not move this one on.
    if (_references.boardController != nullptr) {
        _references.boardController->SetTutorialCallbacks({});
    }
    if (step.ContinueTrigger == TutorialContinueTrigger::WaitTimeAmount) {
        // Appended after the 0.4 s of fades, so a TimeOnScreen of 3 starts the hiding 3.4 s after
        // the step appears.
        _sequence.AppendInterval(step.TimeOnScreen);
        _sequence.AppendCallback([this] { HideStepAndContinue(); });
    } else if (waitsForInput) {
        // The cut-out closes in on the blocks from 0.25 to 1 s, and the hand is queued at 1 s,
        // when the shrinking is done.
        if (_references.maskTransform != nullptr) {
            _sequence.Insert(
                kMaskScaleStart,
                tw::DOScale(*_references.maskTransform, 1, kMaskScaleDuration).SetEase(tw::Ease::InOutSine));
        }
        if (_references.boardController != nullptr) {
            // The index is captured by value, so OnStepMerge can tell which step this callback was
            // made for.
            _references.boardController->SetTutorialCallbacks(
                [this, index = _currentTutorialStepIndex] { OnStepMerge(index); });
        }
        if (step.HandAnimationSettings.ShowHandAnimation) {
            const float delay = step.HandAnimationSettings.InitialDelay;
            _sequence.InsertCallback(kHandQueueTime, [this, delay] { QueueHand(delay); });
        }
    }
    _sequence.Play();
}

void TutorialController::OnStepMerge(int stepIndex) {
    // Ignores a callback made for another step, or one that comes after the tutorial has ended.
    if (stepIndex != _currentTutorialStepIndex || !TutorialInProgress()) {
        return;
    }
    // The index does not change until the fade-out is over, so the check above would let a second
    // merge through and restart the hiding. Clearing the callback first prevents that.
    if (_references.boardController != nullptr) {
        _references.boardController->SetTutorialCallbacks({});
    }
    HideStepAndContinue();
}

// Fades out in the reverse order of ShowStep: subtitle, title, then mask, finished after 0.4 s.
void TutorialController::HideStepAndContinue() {
    _sequence.Kill();
    _sequence = tw::Tweens::NewSequence();
    _sequence.SetLink(*this);
    const bool handShown =
        _references.handContainer != nullptr && _references.handContainer->Owner().ActiveSelf();
    if (handShown) {
        // Both the waiting start and the running loop have to stop, or the hand's own fades would
        // compete with the one below.
        _handStart.Cancel();
        _animatedHandSequence.Kill();
        if (_references.handImage != nullptr) {
            _sequence.Insert(0, tw::DOFade(*_references.handImage, 0, kHandHideDuration));
        }
        // Switched off at 0.15 s, after the 0.1 s fade and well before NextStep, whose HideHand
        // then finds the hand inactive.
        _sequence.InsertCallback(kHandOffTime,
                                 [this] { _references.handContainer->Owner().SetActive(false); });
    }
    if (_references.subTitleCanvasGroup != nullptr) {
        _sequence.Insert(0, tw::DOFade(*_references.subTitleCanvasGroup, 0, kFadeDuration));
    }
    if (_references.titleCanvasGroup != nullptr) {
        _sequence.Insert(0.1f, tw::DOFade(*_references.titleCanvasGroup, 0, kFadeDuration));
    }
    if (_references.maskContainerCanvasGroup != nullptr) {
        _sequence.Insert(0.2f, tw::DOFade(*_references.maskContainerCanvasGroup, 0, kFadeDuration));
    }
    // NextStep follows 0.05 s after the last fade, about 0.45 s after the hiding began.
    _sequence.InsertCallback(2 * kFadeDuration, [this] { Invoke([this] { NextStep(); }, kNextStepDelay); });
    _sequence.Play();
}

// Used for the first start and for each repeat. A start already waiting is cancelled, so at most
// one is pending; a delay of zero or less goes straight to StartHand.
void TutorialController::QueueHand(float delay) {
    if (delay > 0) {
        _handStart.Cancel();
        _handStart = Invoke([this] { StartHand(); }, delay);
    } else {
        StartHand();
    }
}

// Plays one pass of the hand and queues the next at its end. The checks drop a start that comes
// while a pass is playing, after the tutorial has ended, or when there is no path.
void TutorialController::StartHand() {
    RectTransform* hand = _references.handContainer;
    if (hand == nullptr || _animatedHandSequence.IsPlaying() || _animatedHandPoints.empty() ||
        !TutorialInProgress()) {
        return;
    }
    if (_references.handImage != nullptr) {
        // Only the alpha is reset; the image keeps its tint.
        engine::Color color = _references.handImage->GetColor();
        color.a = 0;
        _references.handImage->SetColor(color);
    }
    // Moved before it is switched on, so the hand does not appear where the last pass ended.
    hand->SetLocalPosition(_animatedHandPoints.front());
    hand->Owner().SetActive(true);
    _animatedHandSequence = tw::Tweens::NewSequence();
    _animatedHandSequence.SetLink(*this);
    if (_references.handImage != nullptr) {
        _animatedHandSequence.Append(tw::DOFade(*_references.handImage, 1, kHandFadeDuration));
    } else {
        // Without an image there is nothing to fade, but the pause keeps the pass equally long.
        _animatedHandSequence.AppendInterval(kHandFadeDuration);
    }
    // The time grows with the path, at 0.5 s per point: four points take 2 s, and with both fades
    // the pass lasts 2.4 s. Linear easing keeps the speed even.
    _animatedHandSequence.Append(
        tw::DOLocalPath(*hand, _animatedHandPoints,
                        static_cast<float>(_animatedHandPoints.size()) * kHandSecondsPerPoint)
            .SetEase(tw::Ease::Linear));
    if (_references.handImage != nullptr) {
        _animatedHandSequence.Append(tw::DOFade(*_references.handImage, 0, kHandFadeDuration));
    } else {
        _animatedHandSequence.AppendInterval(kHandFadeDuration);
    }
    const float loopDelay = _tutorialStep ? _tutorialStep->HandAnimationSettings.LoopDelay : 0;
    _animatedHandSequence.AppendCallback([this, loopDelay] {
        _references.handContainer->Owner().SetActive(false);
        QueueHand(loopDelay);
    });
    _animatedHandSequence.Play();
}

void TutorialController::HideHand() {
    // Cancelled before the early return, because a hand that is still waiting to start is inactive
    // and would leave through it.
    _handStart.Cancel();
    RectTransform* hand = _references.handContainer;
    if (hand == nullptr || !hand->Owner().ActiveSelf()) {
        return;
    }
    // The loop goes first, as its fades and its end callback would work against the hiding.
    _animatedHandSequence.Kill();
    if (_references.handImage != nullptr) {
        tw::DOFade(*_references.handImage, 0, kHandHideDuration);
    }
    // Waits 0.15 s so that the 0.1 s fade is seen to its end.
    Invoke([hand] { hand->Owner().SetActive(false); }, kHandOffTime);
}

// Only the words change: the step, its positions and its merge callback stay, so the player can
// try again. The step's own texts are not put back; the next ShowStep replaces these.
void TutorialController::OnInvalidMergeMade() {
    SetTexts(kInvalidMergeTitle, kInvalidMergeSubtitle);
}

// Ends the run from NextStep, or from ShowTutorial when there is nothing to play. Sequences and
// the waiting hand are stopped first, so that no callback of theirs acts on the real game.
void TutorialController::Complete() {
    CoreLogger::Info("Tutorial finished - continue the gameplay", {"TutorialController"});
    _sequence.Kill();
    _animatedHandSequence.Kill();
    _handStart.Cancel();
    if (_references.uiSystem != nullptr) {
        _references.uiSystem->ClearAllPopups();
    }
    // Cleared before the new game starts, so that TutorialInProgress is already false and
    // RequiredMergeBlocks already 0 when its first moves are made.
    if (_references.tutorialInProgress != nullptr) {
        _references.tutorialInProgress->SetValue(false);
    }
    SetInGameElements(true);
    // Also has to precede the new game: an Init run by that game would otherwise start the
    // tutorial again.
    if (_references.needsToShowTutorial != nullptr) {
        _references.needsToShowTutorial->SetValue(false);
    }
    if (_references.boardController != nullptr) {
        _references.boardController->TutorialStartNewGame();
    }
    if (_references.analyticsBridge != nullptr) {
        _references.analyticsBridge->ReportTutorialCompletedToZentrix();
    }
}

} // namespace Kestrion::Tallyworks::Tutorial
