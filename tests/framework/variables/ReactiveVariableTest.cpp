/*
 * Checks variables that notify listeners, turn themselves into text for saving and take over
 * values from an older store. A keyed variable holds a value, its saved text and a dirty flag; a
 * write changes the value at once, but its listeners hear of it through the Dispatcher when a
 * frame is stepped. Saving renews the text only if the flag is set, and loading fills both value
 * and text. The fixture supplies a scene with a Dispatcher, and the last test runs without one to
 * show that notifications wait.
 */
#include "framework/variables/ReactiveVariable.hpp"

#include "framework/Dispatcher.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/serializers/JsonRecord.hpp"
#include "framework/variables/DictionaryVariable_Generic.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/Json.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ReactiveVariableTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // Without a Dispatcher in the scene no queued notification would arrive, and the tests
        // that step a frame would see nothing.
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        score.OnEnable();
    }

    // Records each notification with the value the listener saw.
    void Listen(IntVariable& variable) {
        // The callbacks refer to the variable itself, so they see its value at the time of the
        // call, not at the time of the write.
        variable.Subscribe(
            [this, &variable] { told.push_back("value " + std::to_string(variable.Value())); });
        variable.OnDisplayValueChanged().Add(
            [this, &variable] { told.push_back("label " + variable.DisplayValue()); });
    }

    IntVariable score{"PlayerData_score", 7};
    std::vector<std::string> told;
};

// Three writes queue three notifications, even though the last one repeats the value 2. By the
// time they run all of them read 2, and each tells the value listener before the label listener.
TEST_F(ReactiveVariableTest, WritesAreToldAfterTheFrameOnceEachSeeingTheLastValue) {
    Listen(score);
    score.SetValue(1);
    score.SetValue(2);
    score.SetValue(2);
    EXPECT_THAT(told, IsEmpty()) << "never inside the write";
    EXPECT_TRUE(score.isDirty());

    Step();
    EXPECT_THAT(told, ElementsAre("value 2", "label 2", "value 2", "label 2", "value 2", "label 2"));
    told.clear();
    Step();
    EXPECT_THAT(told, IsEmpty());
}

TEST_F(ReactiveVariableTest, ForceSerializeTellsBeforeItReturns) {
    Listen(score);
    // Editing in place neither notifies nor marks the variable; ForceSerialize does both.
    score.ValueForEdit() = 9;
    score.ForceSerialize();
    EXPECT_THAT(told, ElementsAre("value 9", "label 9"));
    EXPECT_TRUE(score.isDirty());
    // Stepping a frame adds nothing, so ForceSerialize has not queued a second notification.
    Step();
    EXPECT_EQ(told.size(), 2u);
}

// The loaded text already matches the value, so there is nothing new to save, although listeners
// still have to hear of it.
TEST_F(ReactiveVariableTest, LoadingTellsLaterAndLeavesTheVariableClean) {
    Listen(score);
    score.Serialized_Load("42");
    EXPECT_EQ(score.Value(), 42);
    EXPECT_FALSE(score.isDirty());
    EXPECT_THAT(told, IsEmpty());
    Step();
    EXPECT_THAT(told, ElementsAre("value 42", "label 42"));
    EXPECT_FALSE(score.isDirty());
}

TEST_F(ReactiveVariableTest, EnablingResetsToTheDefaultSilently) {
    Listen(score);
    score.SetValue(5);
    Step();
    told.clear();

    score.OnEnable();
    Step();
    EXPECT_EQ(score.Value(), 7);
    EXPECT_EQ(score.Serialized(), "7");
    EXPECT_THAT(told, IsEmpty());
    // The flag dates from SetValue(5), as nothing has been saved since.
    EXPECT_TRUE(score.isDirty()) << "the flag is left as it was";
}

// The save event fires on each of the three calls, including the one that returns the old text.
TEST_F(ReactiveVariableTest, SavingTurnsOnlyChangedValuesIntoText) {
    int saves = 0;
    score.onSave().Add([&saves] { ++saves; });
    score.SetValue(-42);
    EXPECT_EQ(score.Serialized_Save(), "-42");
    EXPECT_FALSE(score.isDirty());

    score.ValueForEdit() = 3; // edited in place and not marked: the old text stays
    EXPECT_EQ(score.Serialized_Save(), "-42");
    score.SetDirty();
    EXPECT_EQ(score.Serialized_Save(), "3");
    EXPECT_EQ(saves, 3);
}

TEST_F(ReactiveVariableTest, UnreadableLoadedTextIsNeverSavedBack) {
    // The bad text is not kept: the value falls back to 0 and the stored text becomes "0" to
    // match.
    score.Serialized_Load("12abc");
    EXPECT_EQ(score.Value(), 0);
    EXPECT_EQ(score.Serialized(), "0");
    EXPECT_FALSE(score.isDirty());

    DateTimeVariable lastReward{"last_reward", platform::DateTime(2024, 3, 5)};
    lastReward.OnEnable();
    // A date that cannot be read throws instead, and both value and text stay at the default,
    // written month first.
    EXPECT_THROW(lastReward.Serialized_Load("yesterday"), std::invalid_argument);
    EXPECT_EQ(lastReward.Value(), platform::DateTime(2024, 3, 5));
    EXPECT_EQ(lastReward.Serialized_Save(), "03/05/2024 00:00:00");

    // Readable text in another spelling is kept as it was loaded.
    score.Serialized_Load(" +8 ");
    // A clean variable returns its stored text, so the spaces and the plus survive; a dirty one
    // would give "8".
    EXPECT_EQ(score.Serialized_Save(), " +8 ");
}

TEST_F(ReactiveVariableTest, ListenersAndVariablesGoneBeforeTheNotificationAreSkipped) {
    // Kept in a named object because Unsubscribe has to be given the callback that was subscribed.
    const engine::Callback<void()> listener = [this] { told.emplace_back("told"); };
    score.Subscribe(listener);
    score.SetValue(1);
    score.Unsubscribe(listener);

    auto doomed = std::make_unique<IntVariable>("doomed", 0);
    doomed->Subscribe(listener);
    doomed->SetValue(1);
    // The notification is still queued when its variable is destroyed, so it must not touch the
    // variable when the frame runs.
    doomed.reset();
    Step();
    EXPECT_THAT(told, IsEmpty());
}

// Both marks are removed, at the front and at the end, which leaves "best_". The local key keeps
// them.
TEST_F(ReactiveVariableTest, CloudKeyDropsEveryPlayerDataMark) {
    IntVariable best{"PlayerData_best_PlayerData_", 0};
    EXPECT_EQ(best.CloudStorageKey(), "best_");
    EXPECT_EQ(best.Key(), "PlayerData_best_PlayerData_");
    EXPECT_EQ(best.FileId(), "systems");
}

// Stands in for the older store, as a map from key to text. Reading an entry through Take also
// removes it, so a value can be migrated only once.
class LegacyStore : public ReactiveVariableMigrator {
public:
    bool ShouldMigrate(std::string_view key) const override { return entries.contains(std::string(key)); }
    bool ShouldMigrateLangSpecific(std::string_view key) const override {
        // Entries that depend on the language carry its name in front, so "Greeting" is looked up
        // as "EnglishGreeting".
        return entries.contains("English" + std::string(key));
    }
    int MigrateInt(std::string_view key) override { return std::stoi(Take(key)); }
    float MigrateFloat(std::string_view key) override { return std::stof(Take(key)); }
    bool MigrateBool(std::string_view key) override { return Take(key) != "0"; }
    std::string MigrateString(std::string_view key) override { return Take(key); }
    SystemLanguage MigrateSystemLanguage(std::string_view key) override {
        return ParseLanguageName(Take(key)).value_or(SystemLanguage::English);
    }
    platform::DateTime MigrateDateTime(std::string_view) override { return {}; }
    std::vector<int> MigrateIntArray(std::string_view) override { return {}; }
    std::vector<std::string> MigrateStringArray(std::string_view key) override { return {Take(key)}; }

    std::map<std::string, std::string, std::less<>> entries;

private:
    // Relies on the key being present, which ShouldMigrate tells beforehand.
    std::string Take(std::string_view key) {
        const auto found = entries.find(key);
        // Copied before the erase, which destroys the text held in the map.
        std::string value = found->second;
        entries.erase(found);
        return value;
    }
};

TEST_F(ReactiveVariableTest, MigrationTakesTheLegacyValueOnlyWhileTheStoreHoldsIt) {
    LegacyStore legacy;
    legacy.entries = {{"Coins", "12"}, {"EnglishGreeting", "hi"}};
    EXPECT_FALSE(score.NeedsMigration()) << "no migrator";

    Obscured_IntVariable coins{"coins", platform::ObscuredInt(0)};
    coins.SetMigration(&legacy, "Coins");
    EXPECT_TRUE(coins.NeedsMigration());
    coins.Migrate();
    EXPECT_EQ(coins.Value(), 12);
    // A migrated value is marked dirty, so the next save writes it in the new form.
    EXPECT_TRUE(coins.isDirty());
    // The entry is gone, so a second call leaves 12 in place and does not reset it to the default.
    coins.Migrate();
    EXPECT_EQ(coins.Value(), 12) << "the entry was taken";
    EXPECT_FALSE(coins.NeedsMigration());

    StringVariable greeting{"greeting", ""};
    greeting.SetMigration(&legacy, "Greeting", /*langSpecific=*/true);
    EXPECT_TRUE(greeting.NeedsMigration());

    FloatVariable volume{"volume", 1.0f};
    // The store does hold an entry for this key, yet the value stays at its default.
    legacy.entries["Volume"] = "0.5";
    volume.SetMigration(&legacy, "Volume");
    volume.Migrate();
    EXPECT_EQ(volume.Value(), 1.0f) << "floats have no legacy form";
}

TEST_F(ReactiveVariableTest, ArraysGrowByFullWrites) {
    IntArrayVariable unlocked{"unlocked", {}};
    unlocked.OnEnable();
    int toldCount = 0;
    unlocked.Subscribe([&toldCount] { ++toldCount; });
    unlocked.Add(5);
    unlocked.Add(-1);
    EXPECT_TRUE(unlocked.Contains(-1));
    EXPECT_FALSE(unlocked.Contains(4));
    Step();
    // Each Add counts as a write of the whole array, so two calls give two notifications.
    EXPECT_EQ(toldCount, 2);
    EXPECT_EQ(unlocked.Serialized_Save(), "5,-1,");

    StringArrayVariable names{"names", {}};
    names.Add("x,y");
    names.Add("");
    const std::string text = names.Serialized_Save();
    // Each item is followed by a comma, and a comma inside an item is written as ###. The empty
    // item therefore leaves just its own comma.
    EXPECT_EQ(text, "x###y,,");
    names.Clear();
    EXPECT_TRUE(names.Value().empty());
    names.Serialized_Load(text);
    // Empty items are dropped on loading, so a saved empty string does not come back.
    EXPECT_THAT(names.Value(), ElementsAre("x,y"));
    EXPECT_TRUE(names.Contains("x,y"));
}

TEST_F(ReactiveVariableTest, DictionaryEditsInPlaceAreSavedByUpdateValue) {
    DictionaryVariable_Generic<int, std::string> adjust{"adjust", {{1, "a"}}};
    adjust.OnEnable();
    int toldCount = 0;
    adjust.Subscribe([&toldCount] { ++toldCount; });
    // Indexing adds the entry without telling anyone; UpdateValue then marks the variable and
    // queues a single notification.
    adjust.ValueForEdit()[2] = "b";
    adjust.UpdateValue();
    Step();
    EXPECT_EQ(toldCount, 1);
    EXPECT_EQ(adjust.Serialized_Save(), R"({"1":"a","2":"b"})");

    // Enabling restores the default, which the edit in place has not changed.
    adjust.OnEnable();
    EXPECT_THAT(adjust.Value(), ElementsAre(std::pair<const int, std::string>(1, "a")));
}

// The field names serve as the keys of the JSON text, in the order in which the macro below lists
// them.
struct Profile {
    std::string username;
    int avatarId = 0;
};
TALLYWORKS_JSON_RECORD_DECLARE(Profile)
TALLYWORKS_JSON_RECORD_DEFINE(Profile, username, avatarId)

TEST_F(ReactiveVariableTest, LabelsShowValueTextScoresAndNothingForAnAbsentRecord) {
    BigIntegerVariable best{"best", platform::BigInteger(1234)};
    best.OnEnable();
    best.SetValue(platform::BigInteger("1234567890"));
    EXPECT_EQ(best.DisplayValue(), "1,234,567 K");
    // The default label is made from the value given at construction and is not affected by the
    // later write.
    EXPECT_EQ(best.DisplayDefaultValue(), "1,234");
    Obscured_BigIntegerVariable diamonds{"diamonds", platform::ObscuredBigInteger(-5000)};
    // The obscured type is shown as its plain number, with the same grouping as an ordinary score.
    EXPECT_EQ(diamonds.DisplayValue(), "-5,000");

    FloatVariable speed{"speed", 0.1f};
    // The shortest text that names the float is shown, not the digits of its nearest binary value.
    EXPECT_EQ(speed.DisplayValue(), "0.1");

    ReactiveVariable_CustomSerialized<std::optional<Profile>, CustomSerializer_JSONRecord<Profile>> profile{
        "profile", Profile{"ann", 3}};
    profile.OnEnable();
    EXPECT_EQ(profile.DisplayValue(), R"({"username":"ann","avatarId":3})");
    // Text that is not JSON leaves the optional empty, so there is no record to show.
    profile.Serialized_Load("not json");
    // Capture starts only after the load, so the lines checked below come from asking for the
    // label.
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
    EXPECT_EQ(profile.DisplayValue(), "");
    EXPECT_THAT(log.TakeLines(),
                ElementsAre(ErrorLine("[CORE] [ReactiveVariable] profile has no value to display")));
}

// A variable without a key needs no Dispatcher: SetValue calls its listeners before it returns.
TEST_F(ReactiveVariableTest, PlainReactiveValuesTellAtOnce) {
    ReactiveVariable<int> lives{3};
    int seen = 0;
    lives.Subscribe([&] { seen = lives; });
    lives.SetValue(2);
    EXPECT_EQ(seen, 2);
}

class ReactiveVariableWithoutDispatcherTest : public testsupport::EngineFixture {};

// The notification is neither lost nor repeated while frames pass without a Dispatcher; it arrives
// once after one has been added.
TEST_F(ReactiveVariableWithoutDispatcherTest, WritesWaitUntilADispatcherExists) {
    IntVariable level{"level", 1};
    int toldCount = 0;
    level.Subscribe([&toldCount] { ++toldCount; });
    level.SetValue(2);
    StepFrames(3);
    EXPECT_EQ(toldCount, 0);

    scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
    StepFrames(3);
    EXPECT_EQ(toldCount, 1);
}

} // namespace
