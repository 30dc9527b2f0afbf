#pragma once

#include "board/cell/BlockDecorationsController.hpp"
#include "board/cell/BlockTransformController.hpp"
#include "engine/Callback.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Scheduler.hpp"
#include "engine/tween/Tween.hpp"

#include <functional>
#include <optional>
#include <vector>

class IntVariable;
class BoolVariable;
class Obscured_IntVariable;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class CanvasGroup;
class Gradient;
class Image;
class Label;
class RectTransform;
class Shine;
} // namespace engine::ui

namespace Kestrion::Tallyworks::Pools {
class PoolsController;
}
namespace Kestrion::Tallyworks::Board::Effects {
class BlockExplosionEffect;
}

namespace Kestrion::Tallyworks::Board::Connector {
class BlockConnector;
}

namespace Kestrion::Tallyworks::Board::Cell {

// The view of one block on the board: its power and cell, chain selection and fall, race
// decoration and crown, the input it takes in each game state, and its moves, fades and
// explosions. Its look and motion are left to its decorations and transform companions,
// its line and bursts come from the board's pools. Every operation the board calls is
// virtual so that test doubles can take it over. A view is always a UI element with a
// rect and a canvas group (a bare one gets them made); other parts the template leaves
// out are skipped, so a bare block works headless.
class BoardBlock : public engine::Component {
public:
    using ClickCallback = engine::Callback<void(BoardBlock*)>;
    using Action = std::function<void()>;

    // The game states that open a block to input.
    static constexpr int kReadyForInput = 1;
    static constexpr int kUsingPowerUp = 3;
    // The crown shows this long after the block became the game's highest power.
    static constexpr float kCrownDelay = 0.5f;
    // A merged block stays hidden this long before it fades back in.
    static constexpr float kAppearDelay = 0.25f;
    // A block removed from the board shines this long before it explodes.
    static constexpr float kRemoveDelay = 0.2f;
    // The guided game's dimming fades in and out this fast, as quick as the block's fades.
    static constexpr float kOverlayFadeDuration = 0.15f;

    // The template's parts and shared variables.
    struct Template {
        engine::ui::Label* valueText = nullptr;
        engine::ui::Image* backgroundImage = nullptr;
        engine::ui::Gradient* backgroundGradient = nullptr;
        engine::ui::RectTransform* rectTransform = nullptr;
        engine::ui::Shine* uiShiny = nullptr;
        engine::ui::CanvasGroup* blockCanvasGroup = nullptr;
        engine::ui::CanvasGroup* eventTriggerCanvasGroup = nullptr;
        engine::ui::CanvasGroup* buttonCanvasGroup = nullptr;
        // The guided game's dimming; with a canvas group of its own it fades.
        engine::SceneObject* overlay = nullptr;
        engine::render::SpritePtr infinitySprite;
        IntVariable* gameStateVariable = nullptr;
        Obscured_IntVariable* currentMaxValueVariable = nullptr;
        engine::SceneObject* crownContainer = nullptr;
        ::AnimationController* sparkleAnimationController = nullptr;
        Effects::BlockParticlesController* blockParticlesController = nullptr;
        engine::SceneObject* epicRacesDecoration = nullptr;
        int minValueToShowHighestValueEffects = 9;
        int punchScaleVibrato = 1;
        float gradientPower = 0.25f;
        float punchScaleDuration = 0.25f;
        engine::Vector3 punchScaleSize{0.2f, 0.2f, 0.0f};
        BoolVariable* guidedTutorialInProgress = nullptr;
        IntVariable* guidedTutorialChainLength = nullptr;
    };

    BoardBlock() = default;
    explicit BoardBlock(const Template& parts) : _parts(parts) {}

    virtual void SetReferences(Pools::PoolsController* poolsController,
                               engine::ui::RectTransform* normalStateParent,
                               engine::ui::RectTransform* selectedStateParent, ClickCallback onClickOnBlock);
    // Places the block at `position` (local to `parent`) with the given size, fully visible,
    // out of the chain, not falling, without crown or race decoration, and listening to
    // the shared variables.
    virtual void Init(engine::Vector2 position, engine::Vector2 size, engine::ui::RectTransform* parent,
                      engine::ui::RectTransform* connectorsParent);
    // Stops listening, ends every tween and pending call of the block, drops the race
    // decoration and gives the block back to its pool.
    virtual void Repool();

    int PowerOfTwo() const { return _powerOfTwo; }
    virtual void SetPowerOfTwo(int powerOfTwo);
    int Row() const { return _row; }
    void SetRow(int row) { _row = row; }
    int Column() const { return _column; }
    void SetColumn(int column) { _column = column; }
    // Falling to a new cell: chosen by a refill and not arrived yet.
    bool SelectedToMove() const { return _selectedToMove; }
    void SetSelectedToMove(bool selected) { _selectedToMove = selected; }
    bool GuidedTutorialPossibleChainValue() const { return _guidedTutorialPossibleChainValue; }
    void SetGuidedTutorialPossibleChainValue(bool possible);

    virtual void UpdateDetails(int powerOfTwo, int row, int column);
    virtual void UpdateDetails(int powerOfTwo);
    virtual void UpdateDetails(int row, int column);
    virtual void UpdateParent(engine::ui::RectTransform* parent);

    // A straight, linear move to `target` after `delay`, then a pause of waitForCallback;
    // on arrival the block stops counting as falling.
    virtual void MoveToPosition(engine::Vector3 target, float moveDuration, float delay,
                                float waitForCallback, Action callback);

    bool HasEpicRaceDecoration() const { return _hasEpicRaceDecoration; }
    // Clearing the flag also hides the decoration.
    virtual void SetHasEpicRaceDecoration(bool status);
    // Shows or hides the decoration and stores the flag.
    virtual void SetEpicRaceDecorationStatus(bool status);
    virtual void ShowEpicRaceDecoration();
    virtual void ShowEpicRaceDecorationWithDelay(float delay);
    virtual engine::Vector2 GetEpicRaceDecorationPosition() const;

    bool SelectedInChain() const { return _selectedInChain; }
    virtual void OnSelect();
    virtual void OnDeselect();
    // The tap of the power-up screens: selected look, then the click callback.
    virtual void OnClick();
    virtual void ShowSelectedState();
    virtual void HideSelectedState();

    // Shines, then explodes and goes back to the pool 0.2 s later.
    virtual void OnRemoveValueFromTheBoard();
    virtual void ExplodeAndRepool();
    // Consumed by a merge: fades out along the chain and goes back to the pool.
    virtual void ExplodeForMerge(const std::vector<engine::Vector3>& positions, int index, int mergedValue);
    // The block the chain merges into: fades out, takes the merged power (then onUpdate
    // runs) and fades back in after a pause.
    virtual void ExplodeAndUpdateValue(int index, int mergedValue, Action onUpdate);
    // Takes its new cell at once and turns over to the target's place in 0.5 s.
    virtual void OnSwapWithBlock(const BoardBlock& target, int row, int column);

    // Stretches the block's connector to a point local to the blocks' container.
    virtual void UpdateConnectorWithLocalPosition(engine::Vector3 localPosition);
    // Stretches it to a screen point; nothing without one.
    virtual void UpdateConnectorWithScreenPosition(std::optional<engine::Vector2> position);
    // The block's line to the next block of a chain, taken from the pool on first use and
    // kept until the block goes back to the pool; null without a pool to take it from.
    Connector::BlockConnector* GetConnector();

    // Where the block sits in the blocks' container.
    virtual engine::Vector3 LocalPosition() const;
    virtual engine::Vector2 WorldPosition() const;
    engine::Vector2 Size() const;
    float Alpha() const;
    // The background colour of the power shown, which its line and bursts take.
    engine::Color BlockColor() const { return _decorationsController.BlockColor(); }
    bool HasHighestValue() const { return _decorationsController.HasHighestValue(); }
    bool OverlayShown() const { return _overlayShown; }

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void Awake() override;

private:
    void Subscribe();
    void Unsubscribe();
    void ApplyGameState();
    void TakeViewParts();
    void ApplyCrownRule();
    void ApplyOverlayStatus();
    void HideOverlay();
    void Punch();
    void FadeOutAndRepool();
    engine::ui::RectTransform* Parent() const;
    Effects::BlockExplosionEffect* TakeExplosion();

    Template _parts;
    BlockDecorationsController _decorationsController;
    BlockTransformController _transformController;
    Pools::PoolsController* _poolsController = nullptr;
    engine::ui::RectTransform* _normalStateParent = nullptr;
    engine::ui::RectTransform* _selectedStateParent = nullptr;
    engine::ui::RectTransform* _connectorsParent = nullptr;
    Connector::BlockConnector* _connector = nullptr;
    ClickCallback _onClickOnBlockCallback;
    std::vector<engine::DelayedCall> _pendingCalls;
    engine::tween::Tween _overlayFade;
    int _powerOfTwo = 0;
    int _row = 0;
    int _column = 0;
    bool _subscribed = false;
    bool _selectedToMove = false;
    bool _selectedInChain = false;
    bool _guidedTutorialPossibleChainValue = false;
    bool _hasEpicRaceDecoration = false;
    bool _overlayShown = false;
};

} // namespace Kestrion::Tallyworks::Board::Cell
