/*
 * Checks the board's object pools and the effects they lend out. PoolsTest hands six pools to the
 * keeper, and the controller's PoolsController sets them up on Init and lists what is out. A test
 * takes an object, starts its animation and steps frames; explosions, floating texts and consumed
 * blocks then go back by themselves, which the tests see in the Instantiated lists and in Count.
 * The expected positions and frame counts follow from the effects' timing at 60 frames a second.
 */
#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/cell/BlockConnector.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/effects/BlockExplosionEffect.hpp"
#include "board/effects/CollectLightningBolParticle.hpp"
#include "board/effects/MergeBlockEffect.hpp"
#include "board/effects/PoolsController.hpp"
#include "board/effects/SimpleLightningBoltAnimation.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/EngineFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Kestrion::Tallyworks;
using Board::Cell::BoardBlock;
using Board::Connector::BlockConnector;
using Board::Effects::BlockExplosionEffect;
using Board::Effects::MergeBlockEffect;
using Board::Effects::MergeEffectType;
using ::testing::IsEmpty;

// A block that holds a connector while it is chained, as the block view does.
class ChainedBlock : public BoardBlock {
public:
    // The connector goes back before the block itself, and the pointer is cleared because a pooled
    // block is used again: a pointer left behind would return a connector that another block may
    // hold by then.
    void Repool() override {
        if (connector != nullptr) {
            pools->RepoolConnection(*connector);
            connector = nullptr;
        }
        BoardBlock::Repool();
    }
    Pools::PoolsController* pools = nullptr;
    BlockConnector* connector = nullptr;
};

// The final 2 does not decide how many objects are filled ahead: the pool of bolts gets the same 2
// and is empty after Init, while that of blocks holds 50.
template <class T>
ComponentPool<T> MakePool(const char* name, std::function<void(engine::SceneObject&)> build) {
    return ComponentPool<T>(engine::Prefab{name, std::move(build)}, 2);
}

void AddConnector(engine::SceneObject& o) {
    auto& rect = o.AddComponent<engine::ui::RectTransform>();
    o.AddComponent<BlockConnector>(&o.AddComponent<engine::ui::Image>(), &rect);
}

void AddExplosion(engine::SceneObject& o) {
    o.AddComponent<engine::ui::RectTransform>();
    auto& image = o.AddComponent<engine::ui::Image>();
    o.AddComponent<BlockExplosionEffect>(&image, &o.AddComponent<engine::ui::CanvasGroup>());
}

void AddFloatingText(engine::SceneObject& o) {
    MergeBlockEffect::Parts parts;
    parts.rectTransform = &o.AddComponent<engine::ui::RectTransform>();
    parts.canvasGroup = &o.AddComponent<engine::ui::CanvasGroup>();
    auto label = [&o](const char* name) {
        engine::SceneObject& child = o.CreateChild(name);
        // The test of the corner cells counts on the width of 200: half of it, 100, is the
        // distance a combo text keeps from the outer cell centres.
        child.AddComponent<engine::ui::RectTransform>().SetSizeDelta({200, 50});
        return &child.AddComponent<engine::ui::Label>();
    };
    parts.mergeValueText = label("Merge");
    parts.comboValueText = label("Combo");
    parts.comboValueTextRectTransform = engine::ui::RectTransform::Of(parts.comboValueText->Owner());
    parts.awardDiamondsValueText = label("Diamonds");
    parts.comboEffectDuration = 1.0f;
    parts.fadeDuration = 0.4f;
    parts.diamondsSpriteSuffix = "<sprite=0>";
    o.AddComponent<MergeBlockEffect>(parts);
}

// Every pool of the board, wired through the keeper into a board controller's pools.
class PoolsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        Board::BoardReferencesKeeper::References references;
        references.boardBlocksPool = &blocks;
        references.connectorsPool = &connectors;
        references.explosionEffectPool = &explosions;
        references.mergeBlockEffectPool = &texts;
        references.lightningBoltPool = &bolts;
        references.collectLightningBoltParticlesPool = &collects;
        keeper = &scene().CreateObject("Keeper").AddComponent<Board::BoardReferencesKeeper>(references);
        controller = &scene().CreateObject("Board").AddComponent<Board::BoardController>();
        pools().Init(*keeper);
        board = &scene().CreateObject("Board container").AddComponent<engine::ui::RectTransform>();
    }

    Pools::PoolsController& pools() { return controller->PoolsController(); }

    BlockExplosionEffect& Explosion() {
        BlockExplosionEffect& effect = pools().GetBlockExplosionEffect();
        // Without the pools the effect could not hand itself back at the end of its animation.
        effect.SetReferences(&pools());
        return effect;
    }
    std::size_t ExplosionsOut() { return pools().InstantiatedExplosionEffects().size(); }
    static engine::ui::RectTransform& RectOf(const engine::Component& component) {
        return *engine::ui::RectTransform::Of(component.Owner());
    }

    // Builds a ChainedBlock for a pool of BoardBlock, which is what makes the static_cast in the
    // ClearBlocks test valid.
    ComponentPool<BoardBlock> blocks = MakePool<BoardBlock>("Block", [](engine::SceneObject& o) {
        o.AddComponent<engine::ui::RectTransform>();
        o.AddComponent<ChainedBlock>();
    });
    ComponentPool<BlockConnector> connectors = MakePool<BlockConnector>("Line", AddConnector);
    ComponentPool<BlockExplosionEffect> explosions =
        MakePool<BlockExplosionEffect>("Explosion", AddExplosion);
    ComponentPool<MergeBlockEffect> texts = MakePool<MergeBlockEffect>("Text", AddFloatingText);
    ComponentPool<SimpleLightningBoltAnimation> bolts = MakePool<SimpleLightningBoltAnimation>(
        "Bolt", [](engine::SceneObject& o) { o.AddComponent<SimpleLightningBoltAnimation>(); });
    ComponentPool<CollectLightningBolParticle> collects = MakePool<CollectLightningBolParticle>(
        "Collect", [](engine::SceneObject& o) { o.AddComponent<CollectLightningBolParticle>(); });
    Board::BoardReferencesKeeper* keeper = nullptr;
    Board::BoardController* controller = nullptr;
    engine::ui::RectTransform* board = nullptr;
};

TEST_F(PoolsTest, PoolsAreFilledAheadUnderNamedParentsFarOffScreen) {
    engine::SceneObject* root = pools().PoolsParent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "[OBJECT POOLS]");
    EXPECT_EQ(engine::ui::RectTransform::Of(*root)->LocalPosition(), (engine::Vector3{0, -10000, 0}));
    struct Case {
        const char* parent;
        int count;
    };
    const Case cases[] = {{"POOL - BOARD BLOCKS", blocks.Count()},
                          {"POOL - BLOCK CONNECTION LINES", connectors.Count()},
                          {"POOL - BLOCK EXPLOSION EFFECTS", explosions.Count()},
                          {"POOL - MERGE BLOCK EFFECTS", texts.Count()},
                          {"POOL - LIGHTNING BOLTS", bolts.Count()},
                          {"POOL - COLLECT LIGHTNING BOLTS", collects.Count()}};
    // The two lightning pools start empty. For the others the child count matches Count, so the
    // objects waiting in a pool hang under that pool's parent.
    const int expected[] = {50, 50, 15, 5, 0, 0};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        engine::SceneObject* parent = root->Find(cases[i].parent);
        ASSERT_NE(parent, nullptr) << cases[i].parent;
        EXPECT_EQ(static_cast<int>(parent->ChildCount()), expected[i]) << cases[i].parent;
        EXPECT_EQ(cases[i].count, expected[i]) << cases[i].parent;
    }
    // A second start keeps the pools as they are.
    pools().Init(*keeper);
    EXPECT_EQ(blocks.Count(), 50);
}

TEST_F(PoolsTest, ClearBlocksReturnsBlocksWithTheirConnectorsAndTheRaceViews) {
    for (int i = 0; i < 3; ++i) {
        auto& block = static_cast<ChainedBlock&>(pools().GetBoardBlock());
        block.SetReferences(&pools(), nullptr, nullptr, {});
        // The block needs its own pointer to the pools as well, because the Repool override
        // returns the connector through it.
        block.pools = &pools();
        block.connector = &pools().GetBlockConnector();
    }
    pools().GetLightningBolt();
    pools().GetCollectLightningBoltEffect();
    pools().GetCollectLightningBoltEffect();
    MergeBlockEffect& text = pools().GetMergeEffect();
    text.InitAndAnimate(controller, board, {0, 0}, {100, 100}, {-200, -300}, {200, 300}, "4",
                        MergeEffectType::COMBO, -1.0f);

    pools().ClearBlocks();
    EXPECT_THAT(pools().InstantiatedBlocks(), IsEmpty());
    EXPECT_THAT(pools().InstantiatedConnectors(), IsEmpty());
    EXPECT_THAT(pools().InstantiatedLightningBolts(), IsEmpty());
    EXPECT_THAT(pools().InstantiatedCollectLightningBolParticles(), IsEmpty());
    // Three blocks and three connectors went out and came back, so both pools are at 50 again. The
    // collect pool began at 0 and now holds the two effects returned to it.
    EXPECT_EQ(blocks.Count(), 50);
    EXPECT_EQ(connectors.Count(), 50);
    EXPECT_EQ(collects.Count(), 2);
    // The text in flight is left to finish and returns by itself.
    EXPECT_EQ(pools().InstantiatedMergeEffects().size(), 1U);
    // 62 frames are 1.03 s, just past the comboEffectDuration of 1 s given to the prefab.
    StepFrames(62);
    EXPECT_THAT(pools().InstantiatedMergeEffects(), IsEmpty());
    EXPECT_EQ(texts.Count(), 5);
}

TEST_F(PoolsTest, ChainExplosionsAllEndAtHalfASecondWhateverTheirPlace) {
    // The burst of index i starts to move at 0.1 x (i + 1) s, and all end at 0.5 s: index 0 moves
    // from 0.1 s, index 3 from 0.4 s, and index 4 would start at 0.5 s, so it stays at x = 400.
    // The sixth position gives even the fifth burst a next place in the chain, so it stands still
    // for lack of time and not of a target.
    const std::vector<engine::Vector3> chain{{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}};
    std::vector<BlockExplosionEffect*> effects;
    for (int index = 0; index < 5; ++index) {
        effects.push_back(&Explosion());
        effects.back()->Animate(chain, engine::Color::White(), engine::Color::Black(), board, index);
    }
    StepFrames(15); // 0.25 s: the first has been flying for 0.15 s, the fourth waits until 0.4 s
    EXPECT_GT(RectOf(*effects[0]).LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(RectOf(*effects[3]).LocalPosition().x, 300.0f);
    StepFrames(14); // 0.483 s: all still out, though the fifth, which never moves, has faded
    EXPECT_EQ(ExplosionsOut(), 5U);
    EXPECT_FLOAT_EQ(RectOf(*effects[4]).LocalPosition().x, 400.0f);
    EXPECT_GT(RectOf(*effects[3]).LocalPosition().x, 300.0f);
    // 31 frames are 0.517 s, past the common end.
    StepFrames(2);
    EXPECT_EQ(ExplosionsOut(), 0U);
    EXPECT_EQ(explosions.Count(), 15);
}

TEST_F(PoolsTest, ExplosionFormsReturnAtTheirEnd) {
    struct Case {
        const char* form;
        int framesOut; // still handed out after this many frames, returned two later
    };
    // The merged form is still out at 32 frames, 0.533 s, and back by 34, 0.567 s; the removed
    // form is out at 20, 0.333 s, and back by 22, 0.367 s.
    const Case cases[] = {{"merged", 32}, {"removed", 20}};
    for (const Case& c : cases) {
        BlockExplosionEffect& effect = Explosion();
        if (std::string(c.form) == "merged") {
            effect.Animate(engine::Color::White(), engine::Color::Black(), board, 0, {50, 50, 0});
        } else {
            effect.Animate(engine::Color::White(), board, {50, 50, 0});
        }
        StepFrames(c.framesOut);
        EXPECT_EQ(ExplosionsOut(), 1U) << c.form;
        StepFrames(2);
        EXPECT_EQ(ExplosionsOut(), 0U) << c.form;
    }
}

TEST_F(PoolsTest, AnExplosionOutsideTheChainGoesStraightBack) {
    const std::vector<engine::Vector3> chain{{0, 0}, {100, 0}};
    // The chain has the indices 0 and 1, so -1 and 2 lie just outside on either side. The burst is
    // returned within Animate, without a frame passing.
    for (const int index : {-1, 2}) {
        Explosion().Animate(chain, engine::Color::White(), engine::Color::Black(), board, index);
        EXPECT_EQ(ExplosionsOut(), 0U) << index;
    }
    EXPECT_EQ(explosions.Count(), 15);
}

// A merge of three blocks: the two consumed ones burst along the chain and go back with
// their fade; the last one bursts in place, takes the merged power once it has faded out
// and fades back in after a pause.
TEST_F(PoolsTest, AMergesBlocksBurstFromThePoolAndTheLastTakesTheMergedPower) {
    const std::vector<engine::Vector3> chain{{0, 0, 0}, {100, 0, 0}, {200, 0, 0}};
    std::vector<BoardBlock*> merged;
    for (const engine::Vector3& position : chain) {
        // These blocks hold no connector, so ChainedBlock::Repool passes over its own pools
        // pointer, which is left null here.
        BoardBlock& block = pools().GetBoardBlock();
        block.SetReferences(&pools(), board, board, {});
        block.Init(position.XY(), {90, 90}, board, board);
        block.UpdateDetails(2, 0, 0);
        merged.push_back(&block);
    }
    bool updated = false;
    merged[0]->ExplodeForMerge(chain, 0, 3);
    merged[1]->ExplodeForMerge(chain, 1, 3);
    merged[2]->ExplodeAndUpdateValue(2, 3, [&] { updated = true; });
    EXPECT_EQ(ExplosionsOut(), 3U);

    // The fade-out ends between frame 8 and frame 10. Until then all three blocks are out; after
    // it the two consumed ones are back and the last stays, invisible, with power 3.
    StepFrames(8); // 0.133 s: still fading out
    EXPECT_FALSE(updated);
    EXPECT_EQ(pools().InstantiatedBlocks().size(), 3U);
    StepFrames(2); // 0.167 s
    EXPECT_TRUE(updated);
    EXPECT_EQ(merged[2]->PowerOfTwo(), 3);
    EXPECT_EQ(merged[2]->Alpha(), 0.0f);
    EXPECT_EQ(pools().InstantiatedBlocks(), std::vector<BoardBlock*>{merged[2]});

    StepFrames(16); // 0.433 s: the pause is over, the fade back in has begun
    EXPECT_GT(merged[2]->Alpha(), 0.0f);
    StepFrames(10); // 0.6 s
    EXPECT_EQ(merged[2]->Alpha(), 1.0f);
    EXPECT_EQ(ExplosionsOut(), 0U);
}

TEST_F(PoolsTest, ARemovedBlockShinesBeforeItBurstsAndGoesBack) {
    BoardBlock& block = pools().GetBoardBlock();
    block.SetReferences(&pools(), board, board, {});
    block.Init({0, 0}, {90, 90}, board, board);
    block.OnRemoveValueFromTheBoard();
    // The burst comes between frame 11, 0.183 s, and frame 13, 0.217 s, so the shine before it
    // lasts about 0.2 s. The 10 frames after that are 0.167 s, enough for the fade.
    StepFrames(11); // 0.183 s
    EXPECT_EQ(ExplosionsOut(), 0U);
    StepFrames(2);
    EXPECT_EQ(ExplosionsOut(), 1U);
    StepFrames(10); // 0.15 s of fade later
    EXPECT_THAT(pools().InstantiatedBlocks(), IsEmpty());
}

TEST_F(PoolsTest, FloatingTextsShowTheirTypesText) {
    struct Case {
        MergeEffectType type;
        const char* child;
        const char* text;
    };
    // The text passed in is the same 7 each time; the type adds the rest, and the sprite suffix
    // comes from the prefab's parts.
    const Case cases[] = {{MergeEffectType::MERGE, "Merge", "+7"},
                          {MergeEffectType::COMBO, "Combo", "Combo x7"},
                          {MergeEffectType::AWARD_DIAMONDS, "Diamonds", "+7<sprite=0>"}};
    for (const Case& c : cases) {
        MergeBlockEffect& effect = pools().GetMergeEffect();
        effect.InitAndAnimate(controller, board, {0, 0}, {100, 100}, {-200, -300}, {200, 300}, "7", c.type,
                              1.0f);
        // All three labels are checked, since a pooled text may have shown another type before;
        // only the label of its present type may be active.
        for (const char* child : {"Merge", "Combo", "Diamonds"}) {
            engine::SceneObject* label = effect.Owner().Find(child);
            EXPECT_EQ(label->ActiveSelf(), std::string(child) == c.child) << c.child << " / " << child;
        }
        EXPECT_EQ(effect.Owner().Find(c.child)->GetComponent<engine::ui::Label>()->Text(), c.text);
    }
}

// The combo label is 200 wide; the corner cell centres are given off-centre on purpose.
TEST_F(PoolsTest, AComboTextIsKeptBetweenTheCornerCells) {
    struct Case {
        float x;
        float left;
        float right;
        float expectedX;
    };
    // The centre is held between left + 100 and right - 100. For corners -200 and 200 that is -100
    // to 100, so -200 becomes -100, 200 becomes 100 and 0 stays. For corners 150 and 550 it is 250
    // to 450, so 150 becomes 250; limits taken symmetrically around 0 would fail this case.
    const Case cases[] = {
        {-200, -200, 200, -100}, // leftmost column: its left edge meets the leftmost centre
        {200, -200, 200, 100},   // rightmost column
        {0, -200, 200, 0},       // room on both sides
        {150, 150, 550, 250},    // a board right of x = 0
    };
    for (const Case& c : cases) {
        MergeBlockEffect& effect = pools().GetMergeEffect();
        effect.InitAndAnimate(controller, board, {c.x, 0}, {100, 100}, {c.left, -300}, {c.right, 300}, "5",
                              MergeEffectType::COMBO, -1.0f);
        EXPECT_FLOAT_EQ(RectOf(effect).LocalPosition().x, c.expectedX) << c.x;
    }
    // A merge text at the same leftmost cell keeps its x of -200: the limits apply to the combo
    // text and not to this type.
    MergeBlockEffect& merge = pools().GetMergeEffect();
    merge.InitAndAnimate(controller, board, {-200, 0}, {100, 100}, {-200, -300}, {200, 300}, "5",
                         MergeEffectType::MERGE, 1.0f);
    EXPECT_FLOAT_EQ(RectOf(merge).LocalPosition().x, -200.0f);
}

} // namespace
