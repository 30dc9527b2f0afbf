/*
 * Stores the wiring of the board scene once and hands it out through const accessors. The struct
 * is filled beforehand and copied in by the constructor, and a getter then returns its field
 * unchanged. Nearly all entries are raw pointers that the table does not own, so a change written
 * to a shared variable reaches other holders of the same pointer. There are no null checks here:
 * an entry left out stays null and the reader must handle that. The objects pointed to have to
 * outlive the readers that use them.
 */
#pragma once

#include "engine/Component.hpp"
#include "framework/pools/ComponentPool.hpp"

#include <vector>

// Forward declarations are enough because the table only stores and returns pointers to these
// types. Code that calls a method on one of them must include its header itself. The names must
// stay in the namespaces shown, since a declaration elsewhere would introduce a different type.
class BoardSettingsVariable;
class IntVariable;
class BoolVariable;
class Obscured_IntVariable;
class BigIntegerVariable;
class Obscured_BigIntegerVariable;
class AudioData;
class HapticData;
class DynamicFeature;

namespace engine {
class SceneObject;
}
namespace Kestrion::Tallyworks::Analytics {
class AnalyticsBridge;
}
namespace Kestrion::Tallyworks::Utils {
class StatsController;
}
namespace Kestrion::Tallyworks::UI {
class QueueablePopupsController;
}
namespace Kestrion::Tallyworks::Ads {
class AdsDisplayHandler;
}
namespace Kestrion::Tallyworks::Scripts::Events {
class BoardBlockPointerEvents;
class BackgroundPointerEvents;
} // namespace Kestrion::Tallyworks::Scripts::Events
namespace Kestrion::Tallyworks::Board {
class StartFromController;
class TopElementsController;
} // namespace Kestrion::Tallyworks::Board

namespace platform {
class ICrashReportingService;
}

namespace engine::ui {
class RectTransform;
}
namespace Kestrion::Tallyworks::ScriptableObjects {
class BoardDataVariable;
class PossibleValuesScriptableObject;
class AvailablePicksForValueScriptableObject;
} // namespace Kestrion::Tallyworks::ScriptableObjects
namespace Kestrion::Tallyworks::Scripts::Events {
class MergeBlockWithEpicRaceDecorationEvent;
}
namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
class BlockColors_Configurable;
} // namespace Kestrion::Tallyworks::Board::Cell
namespace Kestrion::Tallyworks::Board::Connector {
class BlockConnector;
}
namespace Kestrion::Tallyworks::Board::Effects {
class BlockExplosionEffect;
class MergeBlockEffect;
} // namespace Kestrion::Tallyworks::Board::Effects
namespace Kestrion::Tallyworks {
class SimpleLightningBoltAnimation;
class CollectLightningBolParticle;
} // namespace Kestrion::Tallyworks

namespace Kestrion::Tallyworks::Board {

// The board scene's table of shared variables, tables, containers, pools and collaborators.
// It holds what the board model and the board controller read; the other references join
// as their users arrive.
class BoardReferencesKeeper : public engine::Component {
public:
    // Every field has a default, so code that fills the table may name just the entries it needs.
    // Designated initialisers must follow the declaration order, so moving a field can break code
    // that uses them. Neighbours often share a type, so with positional values a moved or inserted
    // field could shift pointers without a compile error.
    struct References {
        ScriptableObjects::BoardDataVariable* boardData = nullptr;
        BoardSettingsVariable* boardSettings = nullptr;
        // Const, like the picks and block colour tables: readers may look values up but cannot
        // change them through this pointer.
        const ScriptableObjects::PossibleValuesScriptableObject* possibleValues = nullptr;
        ComponentPool<Cell::BoardBlock>* boardBlocksPool = nullptr;
        // This transform and the next two have the same type, so mixing them up compiles; check
        // the names when wiring them.
        engine::ui::RectTransform* blocksContainer = nullptr;
        engine::ui::RectTransform* selectedBlocksContainer = nullptr;
        engine::ui::RectTransform* blockConnections = nullptr;
        // A plain number copied with the table, so unlike an object behind a pointer it does not
        // follow later changes at its source. Left unset, it is 0.
        float columnsSpacing = 0.0f;
        const ScriptableObjects::AvailablePicksForValueScriptableObject* availablePicks = nullptr;
        Scripts::Events::MergeBlockWithEpicRaceDecorationEvent* mergeBlockWithEpicRaceDecorationEvent =
            nullptr;
        platform::ICrashReportingService* crashReporting = nullptr;

        // The game in progress. The game state holds a GameState; the minimum unlock
        // popup power is remote-configured.
        IntVariable* gameStateVariable = nullptr;
        IntVariable* mergeChainLength = nullptr;
        Obscured_IntVariable* currentMaxValue = nullptr;
        // This entry and the persistent one below share a type. Exchanging them still compiles,
        // and each getter would then return the other's variable.
        IntVariable* allTimeMaxBlockValue = nullptr;
        IntVariable* persistentAllTimeMaxBlockValue = nullptr;
        Obscured_BigIntegerVariable* currentScoreVariable = nullptr;
        BigIntegerVariable* allTimeMaxScoreVariable = nullptr;
        IntVariable* nextBlockGoalVariable = nullptr;
        BoolVariable* gameInProgress = nullptr;
        BoolVariable* canUseRevertMovePowerUp = nullptr;
        BoolVariable* resumePlaySFXStatus = nullptr;
        IntVariable* minBlockValueToShowBlockedUnlockedAnimation = nullptr;
        IntVariable* reportZentrixBlockUnlockedSmall = nullptr;
        // The guided first game: its switch, merge count and start-on-2 limit (remote), and
        // what the block views read while it runs.
        BoolVariable* guidedTutorialStatus = nullptr;
        BoolVariable* guidedTutorialInProgressRuntimeVariable = nullptr;
        IntVariable* guidedTutorialChains = nullptr;
        IntVariable* guidedTutorialChainLengthRuntimeVariable = nullptr;
        IntVariable* guidedTutorialChainsStartingWithTwoLimit = nullptr;
        // Sounds and haptics of the board.
        ::AudioData* startGameSFX = nullptr;
        ::AudioData* chainSFX = nullptr;
        ::AudioData* comboSFX = nullptr;
        // The table keeps its own copy of the list, while the entries remain plain pointers. The
        // default is an empty list, so there is no null list to test for.
        std::vector<::AudioData*> blockSelectSFXList{};
        ::HapticData* moveHapticData = nullptr;
        // The board's collaborators in the scene; the analytics bridge is optional.
        UI::QueueablePopupsController* queueablePopupsController = nullptr;
        Board::StartFromController* startFromController = nullptr;
        Analytics::AnalyticsBridge* analyticsBridge = nullptr;
        Utils::StatsController* statsController = nullptr;
        ::DynamicFeature* levelUpStatus = nullptr;
        // Both headers are wired side by side, and BoardController::TopElementsController() picks
        // between them. Neither entry alone tells which header is in use.
        Board::TopElementsController* scoreElementsController = nullptr;
        Board::TopElementsController* levelUpElementsController = nullptr;
        engine::SceneObject* scoreCrownContainer = nullptr;
        // Of the type GameLogicController::SetReferences takes. That class skips a null channel
        // when it subscribes, so without one it simply receives no block events.
        Scripts::Events::BoardBlockPointerEvents* blockPointerEvents = nullptr;
        Scripts::Events::BackgroundPointerEvents* backgroundPointerEvents = nullptr;
        Ads::AdsDisplayHandler* adsDisplayHandler = nullptr;
        // Block looks, the effect pools and the game screen's parts that the layout places.
        const Cell::BlockColors_Configurable* blockColorsConfigurable = nullptr;
        // The pools differ by component type, so exchanging two of them is a compile error, unlike
        // the transforms further down.
        ComponentPool<Connector::BlockConnector>* connectorsPool = nullptr;
        ComponentPool<Effects::BlockExplosionEffect>* explosionEffectPool = nullptr;
        ComponentPool<Effects::MergeBlockEffect>* mergeBlockEffectPool = nullptr;
        ComponentPool<SimpleLightningBoltAnimation>* lightningBoltPool = nullptr;
        ComponentPool<CollectLightningBolParticle>* collectLightningBoltParticlesPool = nullptr;
        engine::SceneObject* poolsContainer = nullptr;
        engine::ui::RectTransform* gameCanvas = nullptr;
        engine::ui::RectTransform* boardBackground = nullptr;
        engine::ui::RectTransform* boardContainer = nullptr;
        engine::ui::RectTransform* powerUpsAnimationsContainer = nullptr;
        // Wired apart from the two header controllers above, so replacing a header means updating
        // both its controller and its transform here.
        engine::ui::RectTransform* topElements = nullptr;
        engine::ui::RectTransform* levelUpTopElements = nullptr;
        engine::ui::RectTransform* levelProgress = nullptr;
        engine::ui::RectTransform* powerUps = nullptr;
    };

    // Accepts the table as it is, null entries included. There is no setter, so the references
    // must be known before the keeper is built. Being explicit, it keeps a References value from
    // turning into a keeper unnoticed.
    explicit BoardReferencesKeeper(References references) : _references(references) {}

    // Not what BoardController::BoardData() returns: that is a reference to the controller's own
    // Data::BoardData, while this is a pointer to a BoardDataVariable and may be null.
    ScriptableObjects::BoardDataVariable* BoardData() const { return _references.boardData; }
    // Const covers the table, not what it points at: a reader holding a const keeper can still
    // modify the object behind this pointer.
    BoardSettingsVariable* BoardSettings() const { return _references.boardSettings; }
    const ScriptableObjects::PossibleValuesScriptableObject* PossibleValues() const {
        return _references.possibleValues;
    }
    ComponentPool<Cell::BoardBlock>* BoardBlocksPool() const { return _references.boardBlocksPool; }
    engine::ui::RectTransform* BlocksContainerRectTransform() const { return _references.blocksContainer; }
    engine::ui::RectTransform* SelectedBlocksContainerRectTransform() const {
        return _references.selectedBlocksContainer;
    }
    engine::ui::RectTransform* BlockConnectionsRectTransform() const { return _references.blockConnections; }
    float ColumnsSpacing() const { return _references.columnsSpacing; }
    const ScriptableObjects::AvailablePicksForValueScriptableObject* AvailablePicks() const {
        return _references.availablePicks;
    }
    // Read directly by the board model: the race has no property for it.
    Scripts::Events::MergeBlockWithEpicRaceDecorationEvent* MergeBlockWithEpicRaceDecorationEvent() const {
        return _references.mergeBlockWithEpicRaceDecorationEvent;
    }
    platform::ICrashReportingService* CrashReporting() const { return _references.crashReporting; }

    // BoardController::GameState() answers from the controller's own field, so writing this
    // variable directly does not itself change that answer. Change the state through SetGameState,
    // which keeps the two in step.
    IntVariable* GameStateVariable() const { return _references.gameStateVariable; }
    IntVariable* MergeChainLength() const { return _references.mergeChainLength; }
    // The controller's CurrentMaxValue() likewise returns its own int, which starts at -1, and not
    // this variable. Raise the value through SetCurrentMaxValue rather than here.
    Obscured_IntVariable* CurrentMaxValue() const { return _references.currentMaxValue; }
    IntVariable* AllTimeMaxBlockValue() const { return _references.allTimeMaxBlockValue; }
    IntVariable* PersistentAllTimeMaxBlockValue() const { return _references.persistentAllTimeMaxBlockValue; }
    Obscured_BigIntegerVariable* CurrentScoreVariable() const { return _references.currentScoreVariable; }
    BigIntegerVariable* AllTimeMaxScoreVariable() const { return _references.allTimeMaxScoreVariable; }
    IntVariable* NextBlockGoalVariable() const { return _references.nextBlockGoalVariable; }
    BoolVariable* GameInProgress() const { return _references.gameInProgress; }
    // Returns the canUseRevertMovePowerUp field; the ending is doubled only in the method's name,
    // which matters when searching for its users.
    BoolVariable* CanUseRevertMovePowerUpPowerUp() const { return _references.canUseRevertMovePowerUp; }
    BoolVariable* ResumePlaySFXStatus() const { return _references.resumePlaySFXStatus; }
    IntVariable* MinBlockValueToShowBlockedUnlockedAnimation() const {
        return _references.minBlockValueToShowBlockedUnlockedAnimation;
    }
    // Read directly by the board controller: the partner's unlock milestone has no property.
    IntVariable* ReportZentrixBlockUnlockedSmall() const {
        return _references.reportZentrixBlockUnlockedSmall;
    }
    BoolVariable* GuidedTutorialStatus() const { return _references.guidedTutorialStatus; }
    BoolVariable* GuidedTutorialInProgressRuntimeVariable() const {
        return _references.guidedTutorialInProgressRuntimeVariable;
    }
    IntVariable* GuidedTutorialChains() const { return _references.guidedTutorialChains; }
    IntVariable* GuidedTutorialChainLengthRuntimeVariable() const {
        return _references.guidedTutorialChainLengthRuntimeVariable;
    }
    IntVariable* GuidedTutorialChainsStartingWithTwoLimit() const {
        return _references.guidedTutorialChainsStartingWithTwoLimit;
    }
    ::AudioData* StartGameSFX() const { return _references.startGameSFX; }
    ::AudioData* ChainSFX() const { return _references.chainSFX; }
    ::AudioData* ComboSFX() const { return _references.comboSFX; }
    // Returns a reference into the table, valid only as long as the keeper lives; copy the list to
    // keep it longer. It may be empty, so check the size before indexing.
    const std::vector<::AudioData*>& BlockSelectSFXList() const { return _references.blockSelectSFXList; }
    ::HapticData* MoveHapticData() const { return _references.moveHapticData; }
    // The return type needs its namespace because the method has the same name as the class:
    // inside this class the bare name means the method. The same holds for the getters below that
    // are named after their type.
    UI::QueueablePopupsController* QueueablePopupsController() const {
        return _references.queueablePopupsController;
    }
    Board::StartFromController* StartFromController() const { return _references.startFromController; }
    // Can be null in a working scene, so callers test it before reporting anything.
    Analytics::AnalyticsBridge* AnalyticsBridge() const { return _references.analyticsBridge; }
    Utils::StatsController* StatsController() const { return _references.statsController; }
    ::DynamicFeature* LevelUpStatus() const { return _references.levelUpStatus; }
    // Returns the score header whether or not it is the one in use. Code that wants the active
    // header asks the board controller instead.
    Board::TopElementsController* ScoreElementsController() const {
        return _references.scoreElementsController;
    }
    Board::TopElementsController* LevelUpElementsController() const {
        return _references.levelUpElementsController;
    }
    engine::SceneObject* ScoreCrownContainer() const { return _references.scoreCrownContainer; }
    Scripts::Events::BoardBlockPointerEvents* BlockPointerEvents() const {
        return _references.blockPointerEvents;
    }
    // A separate channel from the block events, with its own handler in GameLogicController: a
    // release over the background reaches the chain through this one.
    Scripts::Events::BackgroundPointerEvents* BackgroundPointerEvents() const {
        return _references.backgroundPointerEvents;
    }
    Ads::AdsDisplayHandler* AdsDisplayHandler() const { return _references.adsDisplayHandler; }
    const Cell::BlockColors_Configurable* BlockColorsConfigurable() const {
        return _references.blockColorsConfigurable;
    }
    ComponentPool<Connector::BlockConnector>* ConnectorsPool() const { return _references.connectorsPool; }
    ComponentPool<Effects::BlockExplosionEffect>* ExplosionEffectPool() const {
        return _references.explosionEffectPool;
    }
    ComponentPool<Effects::MergeBlockEffect>* MergeBlockEffectPool() const {
        return _references.mergeBlockEffectPool;
    }
    ComponentPool<SimpleLightningBoltAnimation>* LightningBoltPool() const {
        return _references.lightningBoltPool;
    }
    ComponentPool<CollectLightningBolParticle>* CollectLightningBoltParticlesPool() const {
        return _references.collectLightningBoltParticlesPool;
    }
    // Where the idle pool objects wait; none: a root object of the keeper's scene.
    engine::SceneObject* PoolsContainer() const { return _references.poolsContainer; }
    engine::ui::RectTransform* GameCanvasRectTransform() const { return _references.gameCanvas; }
    engine::ui::RectTransform* BoardBackground() const { return _references.boardBackground; }
    engine::ui::RectTransform* BoardContainerRectTransform() const { return _references.boardContainer; }
    engine::ui::RectTransform* PowerUpsAnimationsContainer() const {
        return _references.powerUpsAnimationsContainer;
    }
    // The headers, the level bar and the power-up bar: the layout reads their heights.
    engine::ui::RectTransform* TopElementsResizable() const { return _references.topElements; }
    engine::ui::RectTransform* LevelUpTopElementsResizable() const { return _references.levelUpTopElements; }
    // The spelling is part of the interface, so callers must repeat it; the field behind it is
    // levelProgress.
    engine::ui::RectTransform* LevelProgressResizible() const { return _references.levelProgress; }
    engine::ui::RectTransform* PowerUpsResizable() const { return _references.powerUps; }

protected:
    // The table has no per-frame work, so it asks the engine for no updates.
    unsigned Updates() const override { return kNoUpdates; }

private:
    // Set once by the constructor and not reassigned by the methods here, so a pointer read from a
    // getter stays the same for the keeper's life. Destroying the keeper frees the list's storage
    // but none of the objects pointed to.
    References _references;
};

} // namespace Kestrion::Tallyworks::Board
