/*
 * Drives the screen that offers a starting block, from the configured list to the reported choice.
 * Build makes the option views, wires them and the price variables to the controller and puts the
 * game state underneath; Show then reads the list and selects the first option. From there the
 * screen closes through a purchase, a rewarded ad or a refusal, and the result reaches selections.
 * Some tests change the remote list between openings, as the controller must judge the list anew.
 */
#include "ads/AdsFixture.hpp"
#include "board/DisplayBlockHelper.hpp"
#include "board/StartFromController.hpp"
#include "board/StartFromItem.hpp"
#include "board/StartFromValue_Configurable.hpp"
#include "board/cell/BlockColors_Configurable.hpp"
#include "board/cell/BlockVisualsHelper.hpp"
#include "board/data/PossibleValuesScriptableObject.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace startfromtest {
namespace {

using Kestrion::Tallyworks::Board::StartFromController;
using Kestrion::Tallyworks::Board::StartFromItem;
using Kestrion::Tallyworks::Board::StartFromValue;
using Kestrion::Tallyworks::Board::StartFromValue_Configurable;
using Kestrion::Tallyworks::Board::StartFromValueList;
using Kestrion::Tallyworks::Board::Cell::BlockColors;
using Kestrion::Tallyworks::Board::Cell::BlockColors_Configurable;
using Kestrion::Tallyworks::Board::Cell::BlockVisualsHelper;
using Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject;
using Kestrion::Tallyworks::UI::DisplayBlockHelper;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kKey = "start_from_values";

// The built-in offer: powers 7, 8 and 9 for 0, 50 and 100 diamonds, open from an all-time highest
// block of 10. Three options match the three views that Build makes unless told otherwise.
StartFromValueList ThreeOptions() {
    return {.RequiredAllTimeMaxBlockUnlocked = 10, .Items = {{7, 0}, {8, 50}, {9, 100}}};
}

// One option view as the screen's prefab would make it.
struct OptionView {
    engine::ui::Label* block = nullptr;
    engine::SceneObject* price = nullptr;
    engine::SceneObject* frame = nullptr;
    StartFromItem* item = nullptr;
};

// The start-from screen as a popup over the game screen, with three option views, a shop
// that opens over it as a passive popup, the diamonds (reporting to analytics) and an
// ads system on a fake mediation. The player's all-time highest block is the required one.
class StartFromControllerTest : public adstest::AdsFixture {
protected:
    void SetUp() override {
        // The helper's settings are static, so they are cleared before a test and again in
        // TearDown, and none carry over to the next.
        BlockVisualsHelper::Init(nullptr, nullptr);
        ui.SetEmptyPopup(&emptyPopup);
        ui.Initialize();
        colors.OnEnable();
        config.OnEnable();
        StartAds();
    }
    void TearDown() override {
        BlockVisualsHelper::Init(nullptr, nullptr);
        AdsFixture::TearDown();
    }

    // The screen with this many option views and price variables; wired to the remote list
    // unless `wireConfig` is false.
    StartFromController& Build(int views = 3, int priceVariables = 3, bool wireConfig = true) {
        // Made inactive and switched on at the end, so no component becomes active before its
        // children, settings and selection callback are in place.
        engine::SceneObject& root = scene().CreateObject("StartFrom", false);
        StartFromController::Settings settings;
        settings.adsSystem = ads.get();
        settings.openStore = [this] { shop.Activate(); };
        settings.startFromState = &startFromState;
        settings.hardCurrency = &diamonds;
        settings.startFromConfig = wireConfig ? &config : nullptr;
        settings.persistentAllTimeMaxUnlockedBlock = &allTimeMax;
        settings.fakeRewardedAds = &fakeRewardedAds;
        settings.onOpened = [this] { calls.emplace_back("opened"); };
        settings.onClosed = [this] { calls.emplace_back("closed"); };
        // A test may build several screens one after another; without this the views of the
        // destroyed one would remain in front.
        options.clear();
        for (int i = 0; i < views; ++i) {
            engine::SceneObject& option = root.CreateChild("Option " + std::to_string(i));
            engine::SceneObject& block = option.CreateChild("Block");
            block.AddComponent<engine::ui::RectTransform>();
            OptionView view;
            view.block = &block.AddComponent<engine::ui::Label>();
            DisplayBlockHelper::Parts pictureParts;
            pictureParts.text = view.block;
            pictureParts.possibleValues = &values;
            pictureParts.blockColorsConfigurable = &colors;
            auto& picture = block.AddComponent<DisplayBlockHelper>(pictureParts);
            // Price starts hidden and the frame starts shown, the opposite of what a priced,
            // unselected option needs, so a test sees that both were set on opening.
            view.price = &option.CreateChild("Price", false);
            view.frame = &option.CreateChild("Frame");
            view.item = &option.AddComponent<StartFromItem>(StartFromItem::Parts{
                .connectedBlock = &picture, .priceText = view.price, .frameRef = view.frame});
            settings.items.push_back(view.item);
            options.push_back(view);
        }
        // prices has three elements, so priceVariables must not be above 3. A count that differs
        // from the number of views is a case the controller has to refuse.
        for (int i = 0; i < priceVariables; ++i) {
            settings.priceVariables.push_back(&prices[i]);
        }
        watchAdButton = &root.CreateChild("Watch Ad", false);
        settings.watchAdsButtonRef = watchAdButton;
        UIBehaviourSettings behaviour;
        behaviour.uiSystem = &ui;
        behaviour.activeStates = {&startFromState};
        // settings is moved from here, so the views, prices and ad button have to be in it before
        // this line.
        controller = &root.AddComponent<StartFromController>(std::move(behaviour), std::move(settings));
        controller->OnSelectionMade.Add([this](int power) { selections.push_back(power); });
        root.SetActive(true);
        game.Activate();
        return *controller;
    }

    // The text is stored first and the fetch event raised after it, so config finds the new text
    // when it reacts.
    void SetRemote(const std::string& text) {
        remote.SetValue(kKey, text);
        onFetch.Invoke(true);
    }

    std::vector<bool> Frames() const {
        std::vector<bool> shown;
        for (const OptionView& view : options) {
            shown.push_back(view.frame->ActiveSelf());
        }
        return shown;
    }
    // TakeLines empties the log, so a call returns the errors since the previous one and a second
    // call in a row returns none. Lines of other severities are dropped with them.
    std::vector<std::string> ErrorLines() {
        std::vector<std::string> errors;
        for (const LoggedLine& line : log.TakeLines()) {
            if (line.severity == engine::LogSeverity::Error) {
                errors.push_back(line.text);
            }
        }
        return errors;
    }
    std::vector<std::string> AnalyticsEventNames() const {
        std::vector<std::string> names;
        for (const platform::AnalyticsEvent& event : analytics.Events()) {
            names.push_back(event.name);
        }
        return names;
    }

    // Stands before the states, which are given its address, so it is destroyed after them.
    UISystem ui;
    UIState game{"Game", &ui};
    UIStatePopup startFromState{"StartFrom", &ui};
    // A passive popup opens over the start-from screen without closing it, which is why IsOpen
    // stays true while the shop is shown.
    UIStatePassivePopup shop{"Shop", &ui};
    UIStatePopup emptyPopup{"EmptyPopup", &ui};
    PossibleValuesScriptableObject values = *PossibleValuesScriptableObject::FromJson(
        R"([{"Power": 7, "Length": 3, "AbbreviationKey": 0, "DisplayValue": "128", "Value": "128"},
            {"Power": 8, "Length": 3, "AbbreviationKey": 0, "DisplayValue": "256", "Value": "256"},
            {"Power": 9, "Length": 3, "AbbreviationKey": 0, "DisplayValue": "512", "Value": "512"},
            {"Power": 10, "Length": 4, "AbbreviationKey": 0, "DisplayValue": "1024", "Value": "1024"}])");
    BlockColors_Configurable colors{"block_colors", BlockColors{.Colors = {{}}}, remote, nullptr};
    StartFromValue_Configurable config{kKey, ThreeOptions(), remote, &onFetch};
    Resource_HardCurrency diamonds{"PlayerData_Diamonds", 0, "diamonds"};
    IntVariable allTimeMax{"persistent_all_time_max_block_value", 10};
    BoolVariable fakeRewardedAds{"fake_rewarded_ads", false};
    // -1 marks a price variable that no opening has written, since a list with a negative price is
    // not accepted.
    IntVariable prices[3] = {
        {"start_from_price_0", -1}, {"start_from_price_1", -1}, {"start_from_price_2", -1}};
    std::vector<OptionView> options;
    engine::SceneObject* watchAdButton = nullptr;
    StartFromController* controller = nullptr;
    std::vector<std::string> calls;
    std::vector<int> selections;
};

// 9 is one below the required 10, and 10 itself is enough. The remote list then asks for 15, so
// the 14 set last in the loop no longer is.
TEST_F(StartFromControllerTest, TheOfferAppliesOnceTheAllTimeHighestBlockReachedTheRequiredPower) {
    Build();
    for (const auto& [highest, offered] : {std::pair{9, false}, std::pair{10, true}, std::pair{14, true}}) {
        allTimeMax.SetValue(highest);
        EXPECT_EQ(controller->CanBeActivated(), offered) << highest;
    }
    EXPECT_THAT(ErrorLines(), IsEmpty());

    SetRemote(R"({"RequiredAllTimeMaxBlockUnlocked": 15, "Items": [{"StartPowerOfTwo": 9, "Price": 1},
        {"StartPowerOfTwo": 10, "Price": 2}, {"StartPowerOfTwo": 11, "Price": 3}]})");
    EXPECT_FALSE(controller->CanBeActivated()) << "the remote requirement counts";
}

// The cases are a missing config, an empty list, two options for three views, and two price
// variables for three views. In the last one the empty remote text leaves the built-in list in
// force, so the number of variables is the one thing that does not fit.
TEST_F(StartFromControllerTest, AConfigurationThatDoesNotFitTheScreenMakesNoOfferAndBuildsNoOptions) {
    struct Case {
        std::string remote;
        int views;
        int priceVariables;
        bool wireConfig;
        std::string error;
    };
    const std::string twoOptions =
        R"({"RequiredAllTimeMaxBlockUnlocked": 1, "Items": [{"StartPowerOfTwo": 7, "Price": 0},
            {"StartPowerOfTwo": 8, "Price": 5}]})";
    for (const Case& c : {
             Case{"", 3, 3, false, "[CORE] Invalid start from config!"},
             Case{R"({"RequiredAllTimeMaxBlockUnlocked": 1, "Items": []})", 3, 3, true,
                  "[CORE] Invalid start from config!"},
             Case{twoOptions, 3, 3, true, "[CORE] The config should contain at least 3 elements"},
             Case{"", 3, 2, true, "[CORE] Both lists should have the same number of elements"},
         }) {
        SetRemote(c.remote);
        Build(c.views, c.priceVariables, c.wireConfig);
        EXPECT_FALSE(controller->CanBeActivated()) << c.error;
        // CanBeActivated logs exactly one error; opening may log more, so after Show the message
        // only has to be among them.
        EXPECT_THAT(ErrorLines(), ElementsAre(c.error));

        controller->Show();
        EXPECT_TRUE(controller->IsOpen()) << "the screen still opens, without options";
        EXPECT_THAT(ErrorLines(), Contains(c.error));
        EXPECT_FALSE(controller->SelectedStartFromValue().has_value());
        EXPECT_EQ(options[0].block->Text(), "") << c.error;
        EXPECT_EQ(prices[0].Value(), -1) << c.error;

        controller->PurchaseOption();
        EXPECT_THAT(selections, IsEmpty()) << c.error;
        EXPECT_TRUE(controller->IsOpen());
        ui.OnBack();
        controller->Owner().Destroy();
        Step();
    }
}

// The option chosen in the first opening costs 50, and 500 diamonds would pay for it. The second
// opening finds one option for three views, so it must drop the old choice; otherwise
// PurchaseOption would sell what is no longer offered.
TEST_F(StartFromControllerTest, AnOptionOfAnEarlierOpeningCannotBeBoughtOnceTheListBroke) {
    diamonds.SetValue(500);
    Build();
    controller->Show();
    controller->SetSelectedOption(1);
    ui.OnBack();

    SetRemote(R"({"RequiredAllTimeMaxBlockUnlocked": 1, "Items": [{"StartPowerOfTwo": 7, "Price": 0}]})");
    controller->Show();
    controller->PurchaseOption();

    EXPECT_FALSE(controller->SelectedStartFromValue().has_value());
    EXPECT_THAT(selections, IsEmpty());
    EXPECT_EQ(diamonds.Balance(), 500);
}

// Four options meet three views: 8, 9 and 10 appear as 256, 512 and 1024, and 11 is left out. Too
// many options are accepted, while too few are refused.
TEST_F(StartFromControllerTest, OpeningShowsTheFirstRemoteOptionsWithTheFirstSelected) {
    SetRemote(R"({"RequiredAllTimeMaxBlockUnlocked": 10, "Items": [{"StartPowerOfTwo": 8, "Price": 0},
        {"StartPowerOfTwo": 9, "Price": 30}, {"StartPowerOfTwo": 10, "Price": 60},
        {"StartPowerOfTwo": 11, "Price": 90}]})");
    Build();
    ASSERT_TRUE(controller->CanBeActivated()) << "more remote options than views is fine";

    controller->Show();

    EXPECT_TRUE(controller->IsOpen());
    EXPECT_THAT(calls, ElementsAre("opened"));
    std::vector<std::string> blocks;
    std::vector<bool> priceShown;
    for (const OptionView& view : options) {
        blocks.push_back(view.block->Text());
        priceShown.push_back(view.price->ActiveSelf());
    }
    EXPECT_THAT(blocks, ElementsAre("256", "512", "1024"));
    EXPECT_THAT(priceShown, ElementsAre(false, true, true)) << "a free option shows no price";
    EXPECT_THAT((std::vector<int>{prices[0].Value(), prices[1].Value(), prices[2].Value()}),
                ElementsAre(0, 30, 60));
    EXPECT_EQ(controller->SelectedStartFromValue(), (StartFromValue{8, 0}));
    EXPECT_THAT(Frames(), ElementsAre(true, false, false));
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(StartFromControllerTest, AnOptionClickMovesTheSelectionAndABadIndexChangesNothing) {
    Build();
    controller->Show();

    options[2].item->OnClick();
    EXPECT_EQ(controller->SelectedStartFromValue(), (StartFromValue{9, 100}));
    EXPECT_THAT(Frames(), ElementsAre(false, false, true));

    // Indexes run from 0 to 2; 3 is just past the end and -1 just before the start. Both leave
    // option 2 selected and its frame shown.
    for (const int index : {3, -1}) {
        controller->SetSelectedOption(index);
        EXPECT_THAT(ErrorLines(), ElementsAre("[CORE] Invalid start from index")) << index;
        EXPECT_EQ(controller->SelectedStartFromValue(), (StartFromValue{9, 100})) << index;
        EXPECT_THAT(Frames(), ElementsAre(false, false, true)) << index;
    }
}

// Option 1 takes 50 of 50 diamonds, option 2 takes 100 of 130 and leaves 30, and the free one
// needs none. The second PurchaseOption comes when the screen is already closed, so it must
// neither charge nor report again.
TEST_F(StartFromControllerTest, ConfirmingChargesTheSelectedPriceClosesTheScreenAndReportsThePower) {
    struct Case {
        int option;
        int diamonds;
        int balanceAfter;
        int power;
    };
    for (const Case& c : {Case{0, 0, 0, 7}, Case{1, 50, 0, 8}, Case{2, 130, 30, 9}}) {
        selections.clear();
        calls.clear();
        diamonds.SetValue(c.diamonds);
        Build();
        controller->Show();
        controller->SetSelectedOption(c.option);

        controller->PurchaseOption();
        controller->PurchaseOption();

        EXPECT_EQ(diamonds.Balance(), c.balanceAfter) << "charged once, option " << c.option;
        EXPECT_THAT(selections, ElementsAre(c.power));
        EXPECT_FALSE(controller->IsOpen());
        EXPECT_THAT(calls, ElementsAre("opened", "closed"));
        EXPECT_EQ(ui.CurrentState(), &game);
        controller->Owner().Destroy();
        Step();
    }
    EXPECT_THAT(AnalyticsEventNames(), Not(Contains("resource_sink")));
}

// 99 is one short of the price of 100. Nothing is charged, and the choice outlives the visit to
// the shop, so a player who comes back with 100 can confirm without choosing again.
TEST_F(StartFromControllerTest, TooFewDiamondsOpenTheShopOverTheScreenAndKeepTheSelection) {
    diamonds.SetValue(99);
    Build();
    controller->Show();
    controller->SetSelectedOption(2);

    controller->PurchaseOption();

    EXPECT_EQ(ui.CurrentState(), &shop);
    EXPECT_TRUE(controller->IsOpen());
    EXPECT_EQ(controller->SelectedStartFromValue(), (StartFromValue{9, 100}));
    EXPECT_EQ(diamonds.Balance(), 99);
    EXPECT_THAT(selections, IsEmpty());

    diamonds.SetValue(100);
    ui.OnBack();
    EXPECT_EQ(ui.CurrentState(), &startFromState);
    controller->PurchaseOption();
    EXPECT_THAT(selections, ElementsAre(9));
    EXPECT_EQ(diamonds.Balance(), 0);

    controller->RedirectToStore();
    EXPECT_EQ(ui.CurrentState(), &shop);
}

// A rewarded ad pays for the selected option; declining reports no block. Either way the
// screen closes once, and only the first press counts.
TEST_F(StartFromControllerTest, AnAdTakesTheSelectionFreeAndDecliningReportsNoBlock) {
    // Too few for the price of 100, so the reward cannot have gone through a purchase.
    diamonds.SetValue(10);
    Build();
    controller->Show();
    controller->SetSelectedOption(2);
    controller->RewardSelectedOption();
    controller->RewardSelectedOption();
    EXPECT_THAT(selections, ElementsAre(9));
    EXPECT_EQ(diamonds.Balance(), 10);
    EXPECT_EQ(ui.CurrentState(), &game);

    selections.clear();
    controller->Show();
    // Declining reports kNoStartBlock, so a listener gets a value for a refusal too; the second
    // call finds the screen closed and adds nothing.
    controller->Decline();
    controller->Decline();
    EXPECT_THAT(selections, ElementsAre(StartFromController::kNoStartBlock));
    EXPECT_EQ(ui.CurrentState(), &game);
    controller->PurchaseOption();
    EXPECT_THAT(selections, ElementsAre(StartFromController::kNoStartBlock)) << "nothing is left to buy";
    EXPECT_EQ(diamonds.Balance(), 10);
}

TEST_F(StartFromControllerTest, TheWatchAdButtonShowsWhenARewardedAdIsReadyOrFaked) {
    Build();
    // No real ad has been loaded in these two passes, so the button depends on the fake flag
    // alone; after FillAll it shows with the flag off.
    for (const bool faked : {false, true}) {
        fakeRewardedAds.SetValue(faked);
        controller->Show();
        EXPECT_EQ(watchAdButton->ActiveSelf(), faked);
        ui.OnBack();
    }
    fakeRewardedAds.SetValue(false);
    FillAll();
    controller->Show();
    EXPECT_TRUE(watchAdButton->ActiveSelf());
}

TEST_F(StartFromControllerTest, AnAdLoadingWhileTheScreenIsOpenShowsTheButtonEvenAfterAnEarlierLoad) {
    Build();
    FillAll();
    std::string result;
    // Uses up the loaded ad before the screen opens. The hidden callback ends the show, and no ad
    // is ready again until the next Fill.
    ads->rewardedAds().AttemptShow(
        "elsewhere", result, [] {}, [] {}, [] {});
    ASSERT_EQ(service.Shows().size(), 1U);
    service.Shows()[0].callbacks.hidden();
    ASSERT_FALSE(ads->rewardedAds().IsReady()) << "the earlier ad is used up";

    controller->Show();
    EXPECT_FALSE(watchAdButton->ActiveSelf());
    // The ad arrives with the screen already open, so the button has to react to the load; Show
    // had found none ready.
    ASSERT_TRUE(service.Fill("rewarded"));
    Step();
    EXPECT_TRUE(watchAdButton->ActiveSelf());

    // Closed, the screen no longer follows the loads.
    ui.OnBack();
    ads->rewardedAds().AttemptShow(
        "elsewhere", result, [] {}, [] {}, [] {});
    service.Shows().back().callbacks.hidden();
    // Hidden by hand, so that a button turned on by the next load would be noticed.
    watchAdButton->SetActive(false);
    ASSERT_TRUE(service.Fill("rewarded"));
    Step();
    EXPECT_FALSE(watchAdButton->ActiveSelf());
}

// The first case is accepted and replaces the list; the refused ones after it go back to the
// built-in offer, not to the last accepted one, so the requirement reads 10 and not 8. A price of
// -5 would hand out diamonds, and a start power of 0 is below the lowest one allowed.
TEST_F(StartFromControllerTest, ARemoteOfferThatWouldPayThePlayerOrStartFromNothingKeepsTheDefault) {
    struct Case {
        std::string remote;
        StartFromValueList expected;
    };
    for (const Case& c : {
             Case{R"({"RequiredAllTimeMaxBlockUnlocked": 8, "Items": [{"StartPowerOfTwo": 6, "Price": 5}]})",
                  {8, {{6, 5}}}},
             Case{R"({"RequiredAllTimeMaxBlockUnlocked": 8, "Items": [{"StartPowerOfTwo": 6, "Price": -5}]})",
                  ThreeOptions()},
             Case{R"({"RequiredAllTimeMaxBlockUnlocked": 8, "Items": [{"StartPowerOfTwo": 0, "Price": 5}]})",
                  ThreeOptions()},
             Case{"not json", ThreeOptions()},
             Case{"", ThreeOptions()},
         }) {
        SetRemote(c.remote);
        ASSERT_TRUE(config.Value().has_value()) << c.remote;
        EXPECT_EQ(config.Value()->RequiredAllTimeMaxBlockUnlocked, c.expected.RequiredAllTimeMaxBlockUnlocked)
            << c.remote;
        EXPECT_EQ(config.Value()->Items, c.expected.Items) << c.remote;
    }
}

// Reads the list from the default resources, with no screen involved. A start power is at least 1
// and below the required block, so a player who qualifies has already reached a higher block than
// the one on offer.
TEST(StartFromValueListTest, TheShippedOfferLoadsAndEveryOptionStartsBelowTheRequiredBlock) {
    const std::optional<StartFromValueList> shipped =
        StartFromValueList::Load(engine::Resources(engine::Resources::DefaultRoot()));
    ASSERT_TRUE(shipped.has_value());
    ASSERT_THAT(shipped->Items, Not(IsEmpty()));
    for (const StartFromValue& option : shipped->Items) {
        EXPECT_GE(option.StartPowerOfTwo, 1);
        EXPECT_LT(option.StartPowerOfTwo, shipped->RequiredAllTimeMaxBlockUnlocked);
        EXPECT_GE(option.Price, 0);
    }
}

} // namespace
} // namespace startfromtest
