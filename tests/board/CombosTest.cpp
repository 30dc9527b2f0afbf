/*
 * Checks what a chain of merged blocks earns: counters, a floating text, a sound and, for long
 * chains, a celebration that pays diamonds. Tests built on CombosTest put thresholds into the
 * shared combos variable, call EvaluateCombo directly or through Celebrate, step frames and read
 * the counters, pooled texts and overlay. AwardDiamonds raises the fly-in event, and the recorder
 * stores its two callbacks in flights, so the test itself plays the animation. The tests outside
 * that fixture need no board: they check the balance arithmetic, the choice of an entry by length,
 * the remote record and the shipped table.
 */
#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/effects/BoardMergeEffectsController.hpp"
#include "board/effects/GratificationAnimationController.hpp"
#include "board/effects/HighComboRewardVariable_Configurable.hpp"
#include "board/effects/MergeBlockEffect.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneObject.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/animation/AnimationController.hpp"
#include "framework/audio/AudioData.hpp"
#include "framework/audio/AudioSystem.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/resources/AnimatedAward.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/serializers/JsonRecord.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/RemoteConfigService.hpp"
#include "progression/StatsController.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Kestrion::Tallyworks;
using Board::ComboDetails;
using Board::ComboDetailsList;
using Board::GratificationAnimationController;
using Board::Effects::MergeBlockEffect;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The arguments run combo, text, celebration: with (3, 4, 6) a chain of 3 counts as a combo, one
// of 4 also shows its text and one of 6 celebrates. Leaving out the list gives settings without
// entries, enough as long as no chain reaches the celebration.
ComboDetailsList Thresholds(int combo, int text, int celebration, std::vector<ComboDetails> list = {}) {
    return {combo, text, celebration, std::move(list)};
}

// The floating text with the two labels the combos use.
void AddFloatingText(engine::SceneObject& o) {
    MergeBlockEffect::Parts parts;
    parts.rectTransform = &o.AddComponent<engine::ui::RectTransform>();
    parts.canvasGroup = &o.AddComponent<engine::ui::CanvasGroup>();
    for (engine::ui::Label** label : {&parts.comboValueText, &parts.awardDiamondsValueText}) {
        engine::SceneObject& child = o.CreateChild("Label");
        child.AddComponent<engine::ui::RectTransform>();
        *label = &child.AddComponent<engine::ui::Label>();
    }
    parts.diamondsSpriteSuffix = "<sprite=0>";
    o.AddComponent<MergeBlockEffect>(parts);
}

// Diamonds that write down every award report.
class Diamonds : public Resource_HardCurrency {
public:
    Diamonds() : Resource_HardCurrency("PlayerData_Diamonds", 0, "diamonds", false) {}
    // Writes balance, amount and source, such as "10 +5 high_combo" for 5 diamonds added to a
    // balance of 10. The tests compare these lines word for word.
    void SendSourceEvent(int balance, int amount, std::string_view source) override {
        sources.push_back(std::to_string(balance) + " +" + std::to_string(amount) + " " +
                          std::string(source));
    }
    std::vector<std::string> sources;
};

struct FlyIn {
    engine::Vector3 from;
    std::function<void()> finish;
    std::function<void(float)> progress;
};

// The combo effects of a board (its texts, sounds and counters) and the celebration
// overlay, switched off as the game screen starts it. The board has no game: the tests
// evaluate chains directly.
class CombosTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        music.OnEnable();
        sound.OnEnable();
        audioSystem.Initialize();
        blocks = &scene().CreateObject("Blocks").AddComponent<engine::ui::RectTransform>();
        // Moves the container off the origin so that local and world positions differ. With the
        // container at zero, a text placed by the wrong one of the two would still pass the
        // position check of the fly-in test.
        blocks->SetLocalPosition({100.0f, 200.0f, 0.0f});

        Board::BoardReferencesKeeper::References references;
        references.blocksContainer = blocks;
        references.comboSFX = &comboSound;
        references.statsController = &stats;
        references.mergeBlockEffectPool = &texts;
        keeper = &scene().CreateObject("Keeper").AddComponent<Board::BoardReferencesKeeper>(references);

        // The celebration has to exist first, because the board takes its pointer on construction.
        // The link back is set afterwards, as the two refer to each other.
        BuildCelebration();
        // Without a keeper of its own the board sets nothing up: the test does what it needs.
        board = &scene().CreateObject("Board").AddComponent<Board::BoardController>(
            Board::BoardController::SceneReferences{.gratificationAnimationController = celebration});
        celebration->SetBoardController(board);
        board->PoolsController().Init(*keeper);
        effects().Init(*board, *keeper, &combos);
        flyIn.Subscribe(flyInRecorder);
        Step();
    }

    void BuildCelebration() {
        engine::SceneObject& overlay = scene().CreateObject("Celebration");
        overlay.AddComponent<engine::ui::RectTransform>();
        GratificationAnimationController::SceneReferences references;
        references.localizationSystem = &localization;
        references.currency = &diamonds;
        references.highComboRewardVariable = &combos;
        references.animationDiamondsToAward = &diamondsToAward;
        references.canvasGroup = &overlay.AddComponent<engine::ui::CanvasGroup>();
        references.animationController = &overlay.AddComponent<AnimationController>();
        container = &overlay.CreateChild("Container").AddComponent<engine::ui::RectTransform>();
        engine::SceneObject& text = container->Owner().CreateChild("Text");
        text.AddComponent<engine::ui::RectTransform>();
        references.container = container;
        references.text = cheer = &text.AddComponent<engine::ui::Label>();
        engine::SceneObject& sparkles = overlay.CreateChild("Particles");
        references.particleSystem = particles = &sparkles.AddComponent<engine::fx::ParticleEmitter>();
        sparkles.SetActive(false);
        spawn = &overlay.CreateChild("Spawn").AddComponent<engine::ui::RectTransform>();
        spawn->SetLocalPosition({-300.0f, 500.0f, 0.0f});
        references.diamondsSpawnPosition = spawn;
        references.highComboSFX = &highComboSound;
        references.onPlayDiamondsAnimationEvent = &flyIn;
        celebration = &overlay.AddComponent<GratificationAnimationController>(references);
        // Off from the start: the celebration must be able to wait out its delay and turn on its
        // own inactive object.
        overlay.SetActive(false);
    }

    Board::Effects::BoardMergeEffectsController& effects() { return board->MergeEffectsController(); }
    const std::vector<MergeBlockEffect*>& TextsOut() {
        return board->PoolsController().InstantiatedMergeEffects();
    }
    std::string ShownText(const MergeBlockEffect& effect) const {
        for (const engine::ui::Label* label :
             effect.Owner().GetComponentsInChildren<engine::ui::Label>(true)) {
            if (label->Owner().ActiveSelf()) {
                return label->Text();
            }
        }
        return "";
    }
    bool OverlayShown() const { return celebration->Owner().ActiveSelf(); }
    float OverlayAlpha() const {
        return celebration->Owner().GetComponent<engine::ui::CanvasGroup>()->Alpha();
    }
    // A high combo of this length, its celebration already shown.
    void Celebrate(int mergeCount) {
        effects().EvaluateCombo(mergeCount);
        // The 0.3 s cover the delay before the overlay turns on, and the fade duration brings it
        // to full alpha.
        Advance(GratificationAnimationController::kFadeDuration + 0.3);
    }
    // Rounds to the nearest frame, since the quotient may land just under a whole number and a
    // plain cast would then drop a frame: 17.999 has to become 18.
    void Advance(double seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    AudioData Sound(const char* clip) {
        AudioData::Settings settings;
        settings.sounds = {
            {"", {{engine.System<engine::audio::Audio>().LoadClip(clip), {1.0f, 1.0f}, {1.0f, 1.0f}}}}};
        settings.mixerChannel = "Sound";
        return AudioData(&audioSystem, settings);
    }
    // Makes one variable per entry of kCounterFields and stores its address through the member
    // pointer. The list keeps its elements in place as it grows; in a vector, a later emplace_back
    // could move the earlier ones and leave the stored pointers dangling.
    Utils::StatsController::Counters WireCounters() {
        for (const Utils::StatsController::CounterField& field : Utils::StatsController::kCounterFields) {
            counters.*field.member = &counterVariables.emplace_back(field.name, 0);
        }
        return counters;
    }

    // Members are built in order of declaration, and several initialisers use earlier ones: the
    // audio system takes music and sound, both AudioData members take the address of audioSystem,
    // and the localization takes language. Keep that order when adding or moving members.
    BoolVariable music{"PlayerData_Music", true};
    BoolVariable sound{"PlayerData_Sound", true};
    AudioSystem audioSystem{{music, sound}};
    AudioData comboSound = Sound("audio/combo_chime.wav");
    AudioData highComboSound = Sound("audio/merge_pop.wav");
    // This list and counters must stand above stats: its initialiser calls WireCounters, which
    // fills them. Below stats they would be used before their construction.
    std::list<IntVariable> counterVariables;
    Utils::StatsController::Counters counters;
    Utils::StatsController stats{WireCounters()};
    LanguageVariable language{"PlayerData_Language", SystemLanguage::English};
    LocalizationSystem localization{language, nullptr};
    Board::HighComboRewardVariable combos{"high_combo_reward", std::nullopt};
    Diamonds diamonds;
    IntVariable diamondsToAward{"AnimationDiamondsToAward", 0};
    Vector3ActionActionFloatEvent flyIn;
    std::vector<FlyIn> flights;
    const Vector3ActionActionFloatEvent::Handler flyInRecorder{
        [this](engine::Vector3 from, std::function<void()> finish, std::function<void(float)> progress) {
            flights.push_back({from, std::move(finish), std::move(progress)});
        }};
    ComponentPool<MergeBlockEffect> texts{engine::Prefab{"Text", AddFloatingText}, 2};

    engine::ui::RectTransform* blocks = nullptr;
    engine::ui::RectTransform* container = nullptr;
    engine::ui::RectTransform* spawn = nullptr;
    engine::ui::Label* cheer = nullptr;
    engine::fx::ParticleEmitter* particles = nullptr;
    Board::BoardReferencesKeeper* keeper = nullptr;
    GratificationAnimationController* celebration = nullptr;
    Board::BoardController* board = nullptr;
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
};

// ---- Thresholds ----

struct ChainCase {
    const char* name;
    ComboDetailsList settings;
    int mergeCount;
    int combos;
    int highCombos;
    bool text;
    // Expected ShowingGratificationAnimation right after the evaluation. Of the cases below only
    // the plain combo with a text sets it; a high combo leaves it false although its celebration
    // is already active.
    bool flag;
};

class ComboThresholdsTest : public CombosTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ComboThresholdsTest, TheThresholdsDecideWhatAChainEarns) {
    const ChainCase& param = GetParam();
    combos.SetValue(param.settings);
    effects().SetMergePosition({40.0f, -60.0f});

    effects().EvaluateCombo(param.mergeCount);

    EXPECT_EQ(counters.combosCountSinceLastAd->Value(), param.combos);
    EXPECT_EQ(counters.currentXPLevelCombosCount->Value(), param.combos);
    EXPECT_EQ(counters.highCombosCount->Value(), param.highCombos);
    EXPECT_EQ(effects().ShowingGratificationAnimation(), param.flag);
    EXPECT_EQ(comboSound.LastPlayed().has_value(), param.text) << "the combo sound goes with the text";
    ASSERT_EQ(TextsOut().size(), param.text ? 1U : 0U);
    if (param.text) {
        EXPECT_EQ(ShownText(*TextsOut().front()), "Combo x" + std::to_string(param.mergeCount));
        EXPECT_EQ(TextsOut().front()->Owner().GetComponent<engine::ui::RectTransform>()->LocalPosition(),
                  (engine::Vector3{40.0f, -60.0f, 0.0f}));
    }
    EXPECT_EQ(celebration->IsActive(), param.highCombos > 0);
    // 0.3 s is 18 frames, the delay after which the overlay of a high combo turns on. The cases
    // without one have to stay dark over the same span.
    Advance(0.3);
    EXPECT_EQ(OverlayShown(), param.highCombos > 0);
}

const ComboDetails kEntryOfSix{6, {"combo_cheer_great"}, {2}};

// With thresholds 3, 4 and 6, the lengths 2, 3, 5 and 6 fall in the four steps in turn.
// CelebrationBelowText swaps the last two limits: length 5 passes the celebration limit of 4 but
// not the text limit of 6, so it is counted and earns nothing more. The case names become part of
// the test names, so GoogleTest needs them unique.
INSTANTIATE_TEST_SUITE_P(
    Chains, ComboThresholdsTest,
    ::testing::Values(
        ChainCase{"BelowTheCombo", Thresholds(3, 4, 6, {kEntryOfSix}), 2, 0, 0, false, false},
        ChainCase{"ComboWithoutText", Thresholds(3, 4, 6, {kEntryOfSix}), 3, 1, 0, false, false},
        ChainCase{"PlainCombo", Thresholds(3, 4, 6, {kEntryOfSix}), 5, 1, 0, true, true},
        ChainCase{"HighCombo", Thresholds(3, 4, 6, {kEntryOfSix}), 6, 1, 1, true, false},
        ChainCase{"CelebrationBelowText", Thresholds(3, 6, 4, {kEntryOfSix}), 5, 1, 0, false, false},
        // A remote record that leaves the thresholds out pays nothing.
        ChainCase{"ThresholdsLeftOut",
                  *JsonRecordDetail::Read<ComboDetailsList>(
                      R"({"ComboList":[{"MergeCount":2,"PossibleRewards":[9]}]})"),
                  40, 0, 0, false, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The flag holds for 0.35 s, which is 21 frames of 1/60 s: still set after 20, gone after 21.
TEST_F(CombosTest, APlainComboHoldsTheFlagForItsDurationAndANewerComboExtendsIt) {
    combos.SetValue(Thresholds(3, 3, 10));
    effects().EvaluateCombo(4);
    StepFrames(20);
    EXPECT_TRUE(effects().ShowingGratificationAnimation());
    Step(); // 0.35 s
    EXPECT_FALSE(effects().ShowingGratificationAnimation());

    effects().EvaluateCombo(4);
    StepFrames(12);
    // The newer combo starts the count again at frame 12, so the flag survives frame 24 and is
    // gone at frame 12 + 21 = 33.
    effects().EvaluateCombo(5);
    StepFrames(12); // 0.4 s after the first
    EXPECT_TRUE(effects().ShowingGratificationAnimation());
    StepFrames(9);
    EXPECT_FALSE(effects().ShowingGratificationAnimation());
}

// ---- The celebration ----

TEST_F(CombosTest, AHighComboCountsAtOnceAndCelebratesAFewTenthsLater) {
    combos.SetValue(Thresholds(5, 5, 8, {{8, {"combo_cheer_legendary"}, {3}}}));
    effects().EvaluateCombo(8);
    EXPECT_EQ(counters.highCombosCount->Value(), 1);
    EXPECT_TRUE(celebration->IsActive());
    EXPECT_EQ(celebration->MergeCount(), 8);
    StepFrames(17);
    EXPECT_FALSE(OverlayShown());

    Step(); // 0.3 s, while the overlay, and the celebration on it, were off
    ASSERT_TRUE(OverlayShown());
    // On its first frame the overlay is at the start of its fade: alpha and container scale are
    // still zero, while the cheer, the reward and the particles are already set.
    EXPECT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_EQ(cheer->Text(), "LEGENDARY!");
    EXPECT_EQ(celebration->RewardedAmount(), 3);
    EXPECT_EQ(container->LocalScale(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(particles->Owner().ActiveSelf());
    EXPECT_TRUE(particles->IsPlaying());
    // The sound has its own delay of 0.1 s, or 6 frames, counted from the frame the overlay came
    // on, so 5 frames later it is still silent.
    StepFrames(5);
    EXPECT_FALSE(highComboSound.LastPlayed().has_value());
    Step(); // 0.1 s
    EXPECT_TRUE(highComboSound.LastPlayed().has_value());
    // 6 + 3 = 9 frames since the overlay came on make 0.15 s, the end of the fade-in.
    StepFrames(3); // 0.15 s
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
}

// Length 9 lies between the entries 8 and 10 and takes the last entry, not the nearest lower one,
// so the cheer and the reward of entry 8 must not turn up.
TEST_F(CombosTest, CheersAndRewardsAreDrawnFromTheEntryOfTheLength) {
    combos.SetValue(Thresholds(
        5, 5, 8,
        {{8, {"combo_cheer_great"}, {1}}, {10, {"combo_cheer_amazing", "combo_cheer_fantastic"}, {4, 6}}}));
    std::set<std::string> cheers;
    std::set<int> rewards;
    // If both choices are equally likely, 30 draws miss one of them with a chance of 2 in 2^30,
    // about two in a billion, so the sets can be compared as complete.
    for (int round = 0; round < 30; ++round) {
        Celebrate(9); // no entry of 9: the last one
        cheers.insert(cheer->Text());
        rewards.insert(celebration->RewardedAmount());
    }
    EXPECT_EQ(cheers, (std::set<std::string>{"AMAZING!", "FANTASTIC!"}));
    EXPECT_EQ(rewards, (std::set<int>{4, 6}));
}

// The failures differ: length 7 reaches the celebration limit but lies below the first entry, 8;
// an empty list has no entry for a length; and entry 8 is found but has no cheer to draw. Each
// logs one error and leaves the overlay off, while the celebration still counts as active.
TEST_F(CombosTest, ACelebrationWithoutAFittingEntryOrCheerStaysOffAndSaysWhy) {
    struct Case {
        std::vector<ComboDetails> list;
        int mergeCount;
        const char* error;
    };
    const Case cases[] = {
        {{{8, {"combo_cheer_great"}, {1}}, {10, {"combo_cheer_great"}, {1}}},
         7,
         "[CORE] [GratificationAnimationPopup] could not find suitable comboDetails!"},
        {{}, 9, "[CORE] [GratificationAnimationPopup] could not find suitable comboDetails!"},
        {{{8, {}, {1}}},
         8,
         "[CORE] [GratificationAnimationPopup] comboDetails does not contain any textLocalizationKeys!"},
    };
    for (const Case& c : cases) {
        combos.SetValue(Thresholds(5, 5, 7, c.list));
        log.TakeLines();
        Celebrate(c.mergeCount);
        EXPECT_THAT(log.TakeLines(), ElementsAre(ErrorLine(c.error))) << c.mergeCount;
        EXPECT_FALSE(OverlayShown()) << c.mergeCount;
        EXPECT_TRUE(celebration->IsActive()) << "until the next hide";
    }
    // Without settings the evaluation ends before the celebration, so not even the error about a
    // missing entry is logged.
    combos.SetValue(std::nullopt);
    Celebrate(8);
    EXPECT_THAT(log.TakeLines(), IsEmpty()) << "no settings: no combos at all";
}

TEST_F(CombosTest, TheRewardFliesInFromTheSpawnPointAndTheBalanceFollowsTheProgress) {
    combos.SetValue(Thresholds(5, 5, 8, {{8, {"combo_cheer_great"}, {5}}}));
    diamonds.SetValue(10);
    Celebrate(8);
    // The chain's own combo text may still be out, so the award text is recognised as one more
    // than this count and, being the newest, as the last of the list.
    const std::size_t comboTexts = TextsOut().size();

    celebration->AwardDiamonds();
    ASSERT_EQ(flights.size(), 1U);
    const engine::Vector2 from = spawn->Position();
    EXPECT_EQ(flights[0].from, (engine::Vector3{from.x, from.y, 0.0f}));
    EXPECT_EQ(diamondsToAward.Value(), 5);
    ASSERT_EQ(TextsOut().size(), comboTexts + 1);
    const MergeBlockEffect& award = *TextsOut().back();
    EXPECT_EQ(ShownText(award), "+5<sprite=0>");
    const engine::Vector2 awardAt = award.Owner().GetComponent<engine::ui::RectTransform>()->Position();
    // The award text starts on the spawn point, whatever the blocks container's place.
    EXPECT_NEAR(awardAt.x, from.x, 1e-3);
    EXPECT_NEAR(awardAt.y, from.y, 1e-3);

    struct Reached {
        float progress;
        int balance;
    };
    // The steps go back as well as forth, since the balance is worked out from the starting 10
    // each time and not added up: 0.5 of 5 is 2.5 and rounds to the even 2, giving 12; 0.7 gives
    // 3.5, rounded to 4; 0.1 gives 0.5, rounded to 0.
    for (const Reached step : {Reached{0.5f, 12}, Reached{0.7f, 14}, Reached{0.1f, 10}, Reached{1.0f, 15}}) {
        flights[0].progress(step.progress);
        EXPECT_EQ(diamonds.Balance(), step.balance) << step.progress;
    }
    // Progress moves the balance without a report. The award is reported once, by finish, with the
    // balance before it: 10, not 15.
    EXPECT_THAT(diamonds.sources, IsEmpty());
    flights[0].finish();
    EXPECT_EQ(diamonds.Balance(), 15);
    EXPECT_THAT(diamonds.sources, ElementsAre("10 +5 high_combo"));

    celebration->AwardDiamonds();
    EXPECT_EQ(flights.size(), 1U) << "one award per celebration";
}

TEST_F(CombosTest, AFlyInThatEndsShortStillGivesTheWholeReward) {
    combos.SetValue(Thresholds(5, 5, 8, {{8, {"combo_cheer_great"}, {7}}}));
    Celebrate(8);
    celebration->AwardDiamonds();
    ASSERT_EQ(flights.size(), 1U);
    // 0.9 of 7 is 6.3, which rounds to 6, so one diamond is still missing when the flight ends.
    // finish has to make up the difference, and the report names the full 7.
    flights[0].progress(0.9f);
    flights[0].finish();
    EXPECT_EQ(diamonds.Balance(), 7);
    EXPECT_THAT(diamonds.sources, ElementsAre("0 +7 high_combo"));
}

TEST_F(CombosTest, WithoutAFlyInTheRewardArrivesAtOnceAndAnEmptyRewardListGivesNothing) {
    // With no listener on the event nobody would run the callbacks, so AwardDiamonds has to pay
    // and report by itself: 4 + 3 = 7.
    flyIn.Unsubscribe(flyInRecorder);
    combos.SetValue(Thresholds(5, 5, 8, {{8, {"combo_cheer_great"}, {3}}, {9, {"combo_cheer_great"}, {}}}));
    diamonds.SetValue(4);
    Celebrate(8);
    celebration->AwardDiamonds();
    EXPECT_EQ(diamonds.Balance(), 7);
    EXPECT_THAT(diamonds.sources, ElementsAre("4 +3 high_combo"));

    // Entry 9 has a cheer but no rewards. The celebration is shown all the same with an amount of
    // 0, which replaces the 3 of the one before; awarding it then adds no diamonds, report or
    // text.
    Celebrate(9);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(celebration->RewardedAmount(), 0);
    const std::size_t textsBefore = TextsOut().size();
    celebration->AwardDiamonds();
    EXPECT_EQ(diamonds.Balance(), 7);
    EXPECT_EQ(diamonds.sources.size(), 1U);
    EXPECT_EQ(TextsOut().size(), textsBefore);
}

// The halves 1.5, 2.5 and 3.5 go to 2, 2 and 4, the even neighbour each time. A progress below 0
// or a NaN gives the start, and one above 1 gives start plus amount. In the last case kMax - 1
// plus 5 would pass the largest int and is held at kMax.
TEST(AnimatedBalanceTest, RoundsTheShareReachedHalvesToEvenAndStopsAtTheEnds) {
    struct Case {
        int start;
        int amount;
        float progress;
        int balance;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    for (const Case c :
         {Case{0, 3, 0.5f, 2}, Case{0, 5, 0.5f, 2}, Case{0, 5, 0.7f, 4}, Case{20, 5, -1.0f, 20},
          Case{20, 5, 4.0f, 25}, Case{20, 5, std::numeric_limits<float>::quiet_NaN(), 20},
          Case{kMax - 1, 5, 1.0f, kMax}}) {
        EXPECT_EQ(AnimatedAward::AnimatedBalance(c.start, c.amount, c.progress), c.balance)
            << c.start << " + " << c.amount << " x " << c.progress;
    }
}

// 8 frames are 0.133 s, so the fade-out of 0.15 s, or 9 frames, is still running and the
// celebration counts as active. At its end the overlay and the particles are off and no particle
// is left over.
TEST_F(CombosTest, HideFadesOutThenTurnsTheCelebrationOff) {
    combos.SetValue(Thresholds(5, 5, 8, {{8, {"combo_cheer_great"}, {1}}}));
    Celebrate(8);
    celebration->Hide();
    StepFrames(8);
    EXPECT_TRUE(celebration->IsActive());
    EXPECT_TRUE(OverlayShown());
    Step(); // 0.15 s
    EXPECT_FALSE(celebration->IsActive());
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(particles->Owner().ActiveSelf());
    EXPECT_EQ(particles->ParticleCount(), 0);
}

// ---- The settings ----

TEST(ComboDetailsListTest, TakesTheEntryOfTheLengthElseTheLastFromTheFirstLengthOn) {
    // A length with its own entry takes that one. The gaps 9 and 11 and lengths past the end, such
    // as 40, take the last entry, c. Length 7, below the first entry, finds nothing, and an empty
    // list gives null.
    const ComboDetailsList settings = Thresholds(5, 5, 7, {{8, {"a"}, {}}, {10, {"b"}, {}}, {12, {"c"}, {}}});
    struct Case {
        int mergeCount;
        std::string key;
    };
    for (const Case& c : {Case{7, ""}, Case{8, "a"}, Case{9, "c"}, Case{10, "b"}, Case{11, "c"},
                          Case{12, "c"}, Case{40, "c"}}) {
        const ComboDetails* found = settings.GetComboDetails(c.mergeCount);
        EXPECT_EQ(found != nullptr ? found->TextLocalizationKeys.front() : "", c.key) << c.mergeCount;
    }
    EXPECT_EQ(Thresholds(5, 5, 7).GetComboDetails(8), nullptr);
}

TEST(HighComboRewardConfigurableTest, TakesARemoteRecordAndKeepsTheDefaultForBadOrEmptyText) {
    platform::FakeRemoteConfigService remote;
    BoolEvent onFetch;
    Board::HighComboRewardVariable_Configurable configurable("high_combo_reward", Thresholds(5, 5, 8), remote,
                                                             &onFetch);
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
    remote.SetValue(
        "high_combo_reward",
        R"({"MinMergeCountToConsiderAsHighCombo":4,"MinMergeCountToShowText":6,)"
        R"("MinMergeCountToShowGratificationAnimation":9,)"
        R"("ComboList":[{"MergeCount":9,"TextLocalizationKeys":["k"],"PossibleRewards":[2,3]}]})");
    configurable.OnEnable();
    ASSERT_TRUE(configurable.Value());
    EXPECT_EQ(configurable.Value()->MinMergeCountToShowText, 6);
    ASSERT_EQ(configurable.Value()->ComboList.size(), 1U);
    EXPECT_THAT(configurable.Value()->ComboList[0].PossibleRewards, ElementsAre(2, 3));

    // Broken JSON, a JSON null, a field of the wrong type and an empty text each bring back the
    // default 5. The value does not stay at the last good record, which said 6.
    for (const char* bad : {"{oops", "null", R"({"ComboList":"none"})", ""}) {
        remote.SetValue("high_combo_reward", bad);
        onFetch.Invoke(true);
        ASSERT_TRUE(configurable.Value()) << bad;
        EXPECT_EQ(configurable.Value()->MinMergeCountToShowText, 5) << bad;
    }
    configurable.OnDisable();
    EXPECT_EQ(onFetch.ListenerCount(), 0U);
}

// The shipped table: every celebrated length finds an entry, and every cheer reads in
// every language the game offers.
class ShippedComboDetailsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }
};

TEST_F(ShippedComboDetailsTest, EveryCelebratedLengthHasAnEntryAndItsCheersReadInEveryLanguage) {
    const std::optional<ComboDetailsList> shipped = ComboDetailsList::Load(engine.GetResources());
    ASSERT_TRUE(shipped);
    // The three limits must not fall: as the CelebrationBelowText case shows, a chain beyond the
    // celebration limit but short of the text limit does not celebrate.
    EXPECT_LE(shipped->MinMergeCountToConsiderAsHighCombo, shipped->MinMergeCountToShowText);
    EXPECT_LE(shipped->MinMergeCountToShowText, shipped->MinMergeCountToShowGratificationAnimation);
    ASSERT_FALSE(shipped->ComboList.empty());
    // With the first entry at or below the celebration limit no celebrated length can lie below
    // the list, and lengths without an entry of their own fall back to the last one.
    EXPECT_LE(shipped->ComboList.front().MergeCount, shipped->MinMergeCountToShowGratificationAnimation);

    LanguageVariable language{"PlayerData_Language", SystemLanguage::English};
    LocalizationSystem localization{language, nullptr};
    // Guards against a short or empty language list, with which the loop below would check little
    // and still pass.
    ASSERT_GE(localization.SupportedLanguages().size(), 12U);
    int previousLength = 0;
    for (const ComboDetails& entry : shipped->ComboList) {
        // Strictly rising from 0 means that lengths are positive and none appears twice.
        EXPECT_GT(entry.MergeCount, previousLength) << "entries by length";
        previousLength = entry.MergeCount;
        EXPECT_FALSE(entry.TextLocalizationKeys.empty()) << entry.MergeCount;
        EXPECT_FALSE(entry.PossibleRewards.empty()) << entry.MergeCount;
        for (const int reward : entry.PossibleRewards) {
            EXPECT_GT(reward, 0) << entry.MergeCount;
        }
        for (const SupportedLanguage& supported : localization.SupportedLanguages()) {
            localization.SetCurrentLanguage(supported.language);
            for (const std::string& key : entry.TextLocalizationKeys) {
                const std::string text = localization.Localize(key, TextCase::UPPERCASE);
                EXPECT_NE(text, key) << key << " in language " << static_cast<int>(supported.language);
                EXPECT_FALSE(text.empty()) << key;
            }
        }
    }
}

} // namespace
