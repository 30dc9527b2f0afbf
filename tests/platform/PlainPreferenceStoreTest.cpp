/*
 * Checks the plain preference store against a real database file in a temporary folder. Writes are
 * visible to readers at once but stay pending in the store until Flush puts them on disk. Reopen
 * throws away both objects and loads the file again, so what a test reads afterwards is what was
 * flushed. Values are kept as text, which is why a number written one way can be read back as a
 * string or as another kind of number.
 */
#include "platform/PlainPreferenceStore.hpp"

#include "PreferenceTestSupport.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace platform {
namespace {

using platform::testing::TempFolder;

// The store works on the database and the database on a file in the folder, so they must go in
// that order: store, database, folder. Members are destroyed in reverse order of declaration,
// which makes the order of the fields below matter too.
class PlainPreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _folder / "preferences.db"; }

    // Opens the database and the store afresh, as a new run of the game would.
    void Reopen() {
        // The store holds on to the database, so it goes first. The old database is closed before
        // the file is opened again, and changes not yet flushed are dropped with the store.
        store.reset();
        database.reset();
        database = PreferenceDatabase::Open(File());
        store = std::make_unique<PlainPreferenceStore>(*database);
    }

    void SetUp() override { Reopen(); }
    void TearDown() override {
        store.reset();
        database.reset();
    }

    TempFolder _folder;
    std::unique_ptr<PreferenceDatabase> database;
    std::unique_ptr<PlainPreferenceStore> store;
};

TEST_F(PlainPreferenceStoreTest, StartsEmpty) {
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_FALSE(store->GetString("Coins"));
    EXPECT_FALSE(store->GetInt("Coins"));
    EXPECT_FALSE(database->InMemoryOnly());
    // Opening alone creates the file, before anything is written.
    EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(PlainPreferenceStoreTest, StringsRoundTripThroughDisk) {
    // The literal is split because a hex escape takes every hex digit that follows: "\x9Fe" would
    // be read as one oversized escape.
    const std::string unicode = "Gr\xC3\xBC\xC3\x9F"
                                "e \xF0\x9F\x8E\xB2 \"quoted\" 'single'; DROP TABLE x;--";
    store->SetString("greeting", unicode);
    store->SetString("empty", "");
    store->SetString("key with 'quotes' and ; semicolons", "v");
    // The length 10 counts the zero byte: 3 + 1 + 6. Without it the string would end at "nul", and
    // the check for that key at the end of this test shows that keys are not cut there.
    store->SetString(std::string("nul\0inside", 10), "binary-ish");
    EXPECT_EQ(store->GetString("greeting"), unicode); // visible before the flush
    store->Flush();
    Reopen();
    EXPECT_EQ(store->GetString("greeting"), unicode);
    // An empty value is a stored value, distinct from a missing key, which gives no result at all.
    EXPECT_EQ(store->GetString("empty"), "");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("key with 'quotes' and ; semicolons"), "v");
    EXPECT_EQ(store->GetString(std::string("nul\0inside", 10)), "binary-ish");
    EXPECT_FALSE(store->HasKey("nul"));
}

TEST_F(PlainPreferenceStoreTest, IntsRoundTripAsInvariantText) {
    store->SetInt("zero", 0);
    store->SetInt("negative", -42);
    store->SetInt("max", std::numeric_limits<std::int32_t>::max());
    store->SetInt("min", std::numeric_limits<std::int32_t>::min());
    store->Flush();
    Reopen();
    EXPECT_EQ(store->GetInt("zero"), 0);
    EXPECT_EQ(store->GetInt("negative"), -42);
    // The text has no digit grouping or other locale marks, so an integer reads the same on every
    // system.
    EXPECT_EQ(store->GetString("negative"), "-42");
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
}

TEST_F(PlainPreferenceStoreTest, FloatsRoundTripExactly) {
    const float values[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -3.75f,
                            1e30f,
                            1e-30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        store->SetFloat("f" + std::to_string(i), values[i]);
    }
    // NaN is kept out of the array because it is unequal even to itself, so the comparison in the
    // loop below would fail for it.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->Flush();
    Reopen();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const auto read = store->GetFloat("f" + std::to_string(i));
        ASSERT_TRUE(read) << i;
        EXPECT_EQ(*read, values[i]) << i;
        // -0.0f == 0.0f is true, so only the sign bit shows that negative zero survived.
        EXPECT_EQ(std::signbit(*read), std::signbit(values[i])) << i;
    }
    // The text is the short form that reads back to the same float, not the longer 0.100000001.
    EXPECT_EQ(store->GetString("f2"), "0.1");
    ASSERT_TRUE(store->GetFloat("nan"));
    EXPECT_TRUE(std::isnan(*store->GetFloat("nan")));
}

TEST_F(PlainPreferenceStoreTest, NumbersFromTextOfOtherKinds) {
    store->SetString("int-text", "12");
    store->SetString("float-text", "1.5");
    store->SetString("word", "abc");
    // One past the 32-bit maximum, so GetInt gives nothing rather than a wrapped value.
    store->SetString("too-big", "2147483648");
    store->SetString("spaced", " 3");
    EXPECT_EQ(store->GetInt("int-text"), 12);
    EXPECT_EQ(store->GetFloat("int-text"), 12.0f);
    // Conversion goes one way: whole-number text also reads as a float, but a fraction is not
    // rounded to an integer.
    EXPECT_FALSE(store->GetInt("float-text"));
    EXPECT_EQ(store->GetFloat("float-text"), 1.5f);
    EXPECT_FALSE(store->GetInt("word"));
    EXPECT_FALSE(store->GetFloat("word"));
    EXPECT_FALSE(store->GetInt("too-big"));
    EXPECT_FALSE(store->GetInt("spaced"));
}

TEST_F(PlainPreferenceStoreTest, OverwriteKeepsTheLastValue) {
    store->SetInt("Coins", 1);
    store->Flush();
    // Two writes to one key between flushes leave only the later one to be saved, and it replaces
    // the row the first flush wrote.
    store->SetInt("Coins", 2);
    store->SetInt("Coins", 3);
    store->Flush();
    Reopen();
    EXPECT_EQ(store->GetInt("Coins"), 3);
}

TEST_F(PlainPreferenceStoreTest, UnflushedWritesAreLostOnReopen) {
    store->SetString("kept", "yes");
    store->Flush();
    store->SetString("kept", "changed");
    store->SetString("lost", "yes");
    // Reopening without a flush brings "kept" back to its flushed value, so a pending overwrite
    // leaves the row on disk untouched.
    Reopen();
    EXPECT_EQ(store->GetString("kept"), "yes");
    EXPECT_FALSE(store->HasKey("lost"));
}

TEST_F(PlainPreferenceStoreTest, DeleteKeyWithAndWithoutFlush) {
    store->SetString("a", "1");
    store->SetString("b", "2");
    store->Flush();
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a")); // at once for readers
    Reopen();
    EXPECT_EQ(store->GetString("a"), "1"); // not flushed: still on disk
    store->DeleteKey("a");
    // Deleting a key that does not exist is no error and does not stop the other delete from being
    // flushed.
    store->DeleteKey("never-there");
    store->Flush();
    Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("b"), "2");
}

TEST_F(PlainPreferenceStoreTest, DeleteAllWithAndWithoutFlush) {
    store->SetString("a", "1");
    store->SetString("b", "2");
    store->Flush();
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    // Count follows the pending state: it is 0 here while the file still holds both rows.
    EXPECT_EQ(store->Count(), 0u);
    Reopen();
    EXPECT_EQ(store->Count(), 2u); // not flushed
    store->DeleteAll();
    store->SetString("c", "3"); // written after the DeleteAll: survives it
    // For each key the last change after DeleteAll counts. Here "c" is set, deleted and set again,
    // so one row with "4" remains.
    store->DeleteKey("c");
    store->SetString("c", "4");
    store->Flush();
    Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetString("c"), "4");
    EXPECT_EQ(store->Count(), 1u);
}

TEST_F(PlainPreferenceStoreTest, DeleteThenSetBeforeFlush) {
    store->SetString("a", "1");
    store->Flush();
    store->DeleteKey("a");
    // The new value has to replace the pending delete. If both were flushed with the delete last,
    // the key would be lost.
    store->SetString("a", "2");
    store->Flush();
    Reopen();
    EXPECT_EQ(store->GetString("a"), "2");
}

TEST_F(PlainPreferenceStoreTest, UsableThroughTheInterfaces) {
    // Both references name the same object, so a write through one is seen through the other
    // without a flush.
    IPlainPreferenceStore& plain = *store;
    IPreferenceStore& basic = *store;
    plain.SetInt("NumTimesOpened", 5);
    EXPECT_TRUE(basic.HasKey("NumTimesOpened"));
    EXPECT_EQ(basic.GetString("NumTimesOpened"), "5");
    basic.Flush();
    EXPECT_FALSE(store->HasPendingChanges());
}

} // namespace
} // namespace platform
