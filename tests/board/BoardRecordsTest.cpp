/*
 * Checks the data the board reads from outside: the saved board text, the board size from remote
 * config, the shipped defaults and the table of block values. The saved text is compared character
 * by character and read back. The size tests change a fake remote value and fire the fetch event,
 * then look at what the setting holds. Unreadable or unsupported input is expected to end in an
 * absent result or the default size, never in a partly read value.
 */
#include "board/data/BoardDataVariable.hpp"
#include "board/data/BoardSettings_Configurable.hpp"
#include "board/data/BoardVariablesDefaults.hpp"
#include "board/data/PossibleValuesScriptableObject.hpp"
#include "engine/Resources.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/utils/ScoreHelper.hpp"
#include "platform/RemoteConfigService.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Kestrion::Tallyworks::Board::BlockInternalData;
using Kestrion::Tallyworks::ScriptableObjects::BoardStatus;
using Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject;

// The adjoining literals join into one string without any space between them, as the comparison
// with the serializer's output is exact.
constexpr std::string_view kOneRowBoard =
    R"({"Data":[[{"PowerOfTwo":3,"Row":0,"Column":0,"HasEpicRaceDecoration":false},)"
    R"({"PowerOfTwo":1,"Row":0,"Column":1,"HasEpicRaceDecoration":true}]]})";

TEST(SavedBoardTextTest, IsTheCompactJsonOfRowsOfCellsInMemberOrderAndReadsBack) {
    const CustomSerializer_JSONRecord<BoardStatus> serializer;
    const BoardStatus board{BoardStatus::Grid{{{3, 0, 0, false}, {1, 0, 1, true}}}};

    // Pins the member order as well: {3, 0, 0, false} is written as power, row, column, flag.
    EXPECT_EQ(serializer.Serialize(board), kOneRowBoard);
    EXPECT_EQ(serializer.Deserialize(kOneRowBoard), board);
    // A record without a grid is an object with a null member, while an absent record is a bare
    // null. The two must stay distinct when read back.
    EXPECT_EQ(serializer.Serialize(BoardStatus{}), R"({"Data":null})");
    EXPECT_EQ(serializer.Deserialize(R"({"Data":null})"), BoardStatus{});
    EXPECT_EQ(serializer.Deserialize("{}"), BoardStatus{}) << "a missing member is no grid";
}

TEST(SavedBoardTextTest, TextThatDoesNotReadAsABoardIsAnAbsentRecord) {
    const CustomSerializer_JSONRecord<BoardStatus> serializer;
    // The faults sit at different depths: the text as a whole, the top-level type, a cell's
    // member, a row and the grid. One bad cell is enough to drop the whole record.
    for (const std::string_view text : {"", "not json", "[1,2]", "5", R"({"Data":[[{"PowerOfTwo":"x"}]]})",
                                        R"({"Data":[5]})", R"({"Data":{"a":1}})"}) {
        EXPECT_EQ(serializer.Deserialize(text), std::nullopt) << text;
    }
    EXPECT_EQ(serializer.Serialize(std::nullopt), "null");
}

TEST(BlockInternalDataTest, PrintsRowColumnPowerAndFlag) {
    // Power comes first in the braces but last before the flag in the text: {5, 2, 3, false} has
    // row 2, column 3 and power 5.
    EXPECT_EQ((BlockInternalData{5, 2, 3, false}).ToString(), "[2, 3] = 5|False");
    EXPECT_EQ((BlockInternalData{1, 0, 4, true}).ToString(), "[0, 4] = 1|True");

    BlockInternalData copy;
    // The copy takes over the position too, not just the power and the flag.
    copy.UpdateWithCellInternalData({7, 1, 2, true});
    EXPECT_EQ(copy, (BlockInternalData{7, 1, 2, true}));
}

class BoardSettingsConfigurableTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    platform::FakeRemoteConfigService remote;
    BoolEvent onFetch;
    // Takes the remote service and the event declared above it, so those must be constructed
    // first. {7, 5} is the size it falls back to.
    BoardSettings_Configurable settings{"board_settings", {7, 5}, remote, &onFetch};
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
};

TEST_F(BoardSettingsConfigurableTest, TakesASupportedRemoteSizeWhenEnabledAndAfterEachFetch) {
    remote.SetValue("board_settings", R"({"Rows":8,"Columns":6})");
    // Enabling reads the remote value at once, without waiting for a fetch.
    settings.OnEnable();
    EXPECT_EQ(settings.Value(), (BoardSettings{8, 6}));
    EXPECT_EQ(settings.ConfigName(), "board_settings");

    // 12 rows and 3 columns are still accepted; the test below shows 2 rows and 13 columns
    // refused.
    remote.SetValue("board_settings", R"({"Rows":12,"Columns":3})");
    onFetch.Invoke(true);
    EXPECT_EQ(settings.UsableValue(), (BoardSettings{12, 3}));

    remote.SetValue("board_settings", "");
    // A fetch reported with false also updates the setting, here from 12 by 3 back to 7 by 5.
    onFetch.Invoke(false);
    EXPECT_EQ(settings.Value(), (BoardSettings{7, 5})) << "an empty remote text restores the default";

    settings.OnDisable();
    // A size that would be accepted, so the unchanged value shows that a disabled setting no
    // longer listens.
    remote.SetValue("board_settings", R"({"Rows":9,"Columns":9})");
    onFetch.Invoke(true);
    EXPECT_EQ(settings.Value(), (BoardSettings{7, 5}));
}

TEST_F(BoardSettingsConfigurableTest, KeepsTheDefaultForAnUnreadableOrUnsupportedRemoteSize) {
    settings.OnEnable();
    for (const char* text :
         {"{oops", R"({"Rows":0,"Columns":5})", R"({"Rows":7,"Columns":-5})", R"({"Rows":2,"Columns":5})",
          R"({"Rows":7,"Columns":13})", R"({"Rows":100000,"Columns":100000})", R"({"Rows":7})", "null"}) {
        // Moves the setting off its default in each pass. Without this, a bad text that was simply
        // ignored would look the same as one that restores 7 by 5.
        settings.SetValue(BoardSettings{9, 9});
        remote.SetValue("board_settings", text);
        onFetch.Invoke(true);
        EXPECT_EQ(settings.Value(), (BoardSettings{7, 5})) << text;
    }
    // Each also holds for an empty list, so this limits the severity of the lines and does not
    // prove that any were logged.
    EXPECT_THAT(log.TakeLines(),
                ::testing::Each(::testing::Field(&LoggedLine::severity, engine::LogSeverity::Warning)));
}

TEST_F(BoardSettingsConfigurableTest, AStoredSizeOutOfRangeIsNotUsedForABoard) {
    // Loading stored text is a separate path from the remote one, so a board must take its size
    // from UsableValue, which replaces an unusable size with the default.
    settings.Serialized_Load(R"({"Rows":0,"Columns":0})");
    EXPECT_EQ(settings.UsableValue(), (BoardSettings{7, 5}));
    settings.Serialized_Load("garbage");
    EXPECT_EQ(settings.UsableValue(), (BoardSettings{7, 5}));
    // The default is the last fallback, so an unusable one is refused at construction.
    EXPECT_THROW(BoardSettingsVariable("k", BoardSettings{0, 5}), std::invalid_argument);
}

TEST(BoardVariablesDefaultsTest, ShippedDefaultsGiveAPortraitBoardOfSevenRowsAndFiveColumns) {
    const auto defaults = BoardVariablesDefaults::Load(engine::Resources(engine::Resources::DefaultRoot()));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->boardSettings, (BoardSettings{7, 5}));
    EXPECT_EQ(defaults->boardSettingsKey, "board_settings");
    EXPECT_EQ(defaults->boardDataKey, "PlayerData_BoardData");

    OpenLogChannels channels{{"Core"}, LogLevel::Warn};

    LogCapture log;
    // Complete except that its default has 2 rows, which is too few. The next text lacks a key and
    // the BoardData section. Each refusal logs one line.
    EXPECT_FALSE(BoardVariablesDefaults::FromJson(
        R"({"BoardSettings":{"Key":"b","Default":{"Rows":2,"Columns":5}},"BoardData":{"Key":"d"}})"));
    EXPECT_FALSE(BoardVariablesDefaults::FromJson(R"({"BoardSettings":{"Default":{"Rows":7,"Columns":5}}})"));
    EXPECT_EQ(log.TakeLines().size(), 2U);
}

TEST(PossibleValuesTableTest, ShippedTableCoversEveryPowerWithItsNumberAndScoreDisplayLabel) {
    const std::optional<PossibleValuesScriptableObject> table =
        PossibleValuesScriptableObject::Load(engine::Resources(engine::Resources::DefaultRoot()));
    ASSERT_TRUE(table);
    const int highest = table->HighestKey();
    EXPECT_EQ(highest, 60);
    // As many entries as the highest power, and each power found below, means the table has no
    // gaps and no extra entries.
    ASSERT_EQ(static_cast<int>(table->Value.size()), highest);
    for (int power = 1; power <= highest; ++power) {
        const auto* entry = table->Find(power);
        ASSERT_NE(entry, nullptr) << power;
        const platform::BigInteger number = platform::PowerOfTwo(power);
        EXPECT_EQ(entry->BigInteger(), number) << power;
        const std::string digits = platform::ToString(number);
        EXPECT_EQ(entry->Length, static_cast<int>(digits.size()));
        // The last entry shows a word in place of its number, though its number and length were
        // still checked above.
        if (power == highest) {
            EXPECT_EQ(entry->DisplayValue, "infinity");
            continue;
        }
        // Whole numbers up to 1024; then the leading one to three digits and the score
        // display's suffix for the three-digit groups left out.
        const int groups = power <= 10 ? 0 : static_cast<int>(digits.size() - 1) / 3;
        EXPECT_EQ(entry->AbbreviationKey, groups);
        // The digits are cut, not rounded: 65536 (power 16) has five digits and one group, so 5 -
        // 3 = 2 digits remain and the label starts with 65.
        const std::string leading = digits.substr(0, digits.size() - static_cast<std::size_t>(3 * groups));
        EXPECT_EQ(entry->DisplayValue, leading + ScoreHelper::CalculateSuffix(groups)) << power;
        // Room for three digits and a one-character suffix, or for 1024 written out.
        EXPECT_LE(entry->DisplayValue.size(), 4U);
    }
    EXPECT_EQ(table->Find(11)->DisplayValue, "2K");
    // Power 0 stands for an empty cell and has no entry, so callers must expect null.
    EXPECT_EQ(table->Find(0), nullptr);
}

TEST(PossibleValuesTableTest, RefusesTablesItCannotTrust) {
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
    EXPECT_FALSE(PossibleValuesScriptableObject::FromJson("{}"));
    EXPECT_FALSE(PossibleValuesScriptableObject::FromJson(R"([{"Power":0,"Value":"1"}])"));
    // A repeated power is refused even when both entries agree on the value.
    EXPECT_FALSE(
        PossibleValuesScriptableObject::FromJson(R"([{"Power":1,"Value":"2"},{"Power":1,"Value":"2"}])"));
    EXPECT_EQ(log.TakeLines().size(), 3U);
}

TEST(PossibleValuesTableTest, BigIntegerIsReadOnceAndAgainWhileItReadsAsZero) {
    Kestrion::Tallyworks::ScriptableObjects::PossibleValue entry;
    entry.Value = "bad";
    EXPECT_EQ(entry.BigInteger(), 0);
    // A result of zero is not kept, so the text is parsed again on the next call. After the first
    // non-zero result, changes to Value have no effect.
    entry.Value = "4096";
    EXPECT_EQ(entry.BigInteger(), 4096);
    entry.Value = "8";
    EXPECT_EQ(entry.BigInteger(), 4096) << "kept once read";
}

} // namespace
