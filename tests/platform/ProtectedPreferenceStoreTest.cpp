/*
 * Checks how protected values are sealed in the preference database and how the key that seals
 * them is found, kept and replaced. The first fixture builds a database, a key and a store by hand
 * and reopens them to imitate a restart; between two openings the tests change the database rows
 * or the key file directly. The later tests open both stores through PreferenceStores, where the
 * key and the database have to stay a matching pair. Changes reach the disk on a flush, so a test
 * flushes and closes before it looks at or alters the files.
 */
#include "platform/ProtectedPreferenceStore.hpp"

#include "PreferenceTestSupport.hpp"
#include "platform/DataFolder.hpp"
#include "platform/Json.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace platform {
namespace {

using platform::testing::LogCapture;
using platform::testing::TempFolder;

// Neither the JSON object nor the lookup function supplies a value, so key resolution has to turn
// to the key file.
Settings NoSettings() {
    return Settings(nlohmann::json::object(),
                    [](const std::string&) { return std::optional<std::string>(); });
}

// The lookup function finds nothing, so a key that is accepted can only have come from the JSON
// value.
Settings KeySetting(const std::string& value) {
    return Settings(nlohmann::json{{"protected_store_key", value}},
                    [](const std::string&) { return std::optional<std::string>(); });
}

// Direct access to the database file, as someone editing it on disk would have.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
    }
    ~RawDatabase() { sqlite3_close(_db); }

    std::map<std::string, std::string> Protected() {
        std::map<std::string, std::string> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(_db, "SELECT key, value FROM protected_preferences", -1, &statement, nullptr),
            SQLITE_OK);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // The value is read as a blob with its byte count because sealed bytes may contain
            // zeros, which would cut a C string short.
            rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                std::string(static_cast<const char*>(sqlite3_column_blob(statement, 1)),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        }
        sqlite3_finalize(statement);
        return rows;
    }

    // An UPDATE does not insert, so the check for one changed row makes a misspelled or unsaved
    // key fail here instead of leaving the test with an untouched database.
    void SetProtected(const std::string& key, const std::string& value) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, "UPDATE protected_preferences SET value = ?2 WHERE key = ?1", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        EXPECT_EQ(sqlite3_changes(_db), 1);
        sqlite3_finalize(statement);
    }

private:
    sqlite3* _db = nullptr;
};

class ProtectedPreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path DatabaseFile() const { return _folder / "preferences.db"; }
    std::filesystem::path KeyFile() const { return _folder / "protected.key"; }

    // Imitates a restart: the old store and database are dropped first, so what the new store
    // returns has come from disk, and changes that were not flushed are gone. The key is resolved
    // anew on each call, which lets a test alter the key file or pass other settings in between.
    void Reopen(const Settings& settings = NoSettings()) {
        Close();
        database = PreferenceDatabase::Open(DatabaseFile());
        auto resolved = ResolveProtectedStoreKey(KeyFile(), settings);
        keySource = resolved.source;
        store = std::make_unique<ProtectedPreferenceStore>(*database, resolved.key);
    }
    void Close() {
        // The store was built on a reference to the database, so it has to go first.
        store.reset();
        database.reset();
    }
    void TearDown() override { Close(); }

    TempFolder _folder;
    std::unique_ptr<PreferenceDatabase> database;
    std::unique_ptr<ProtectedPreferenceStore> store;
    // Starts as a value that the tests here do not expect, so a check of the source depends on
    // Reopen having set it.
    ProtectedKeySource keySource = ProtectedKeySource::SessionOnly;
};

TEST_F(ProtectedPreferenceStoreTest, RoundTripsUnderAKeyFileMadeOnFirstUse) {
    Reopen();
    EXPECT_EQ(keySource, ProtectedKeySource::NewKeyFile);
    store->SetString("CurrentScore", "123456789012345678901234567890");
    store->SetString("usePlayerPrefs", "true");
    store->SetString("empty", "");
    store->Flush();
    Reopen();
    EXPECT_EQ(keySource, ProtectedKeySource::KeyFile);
    EXPECT_EQ(store->GetString("CurrentScore"), "123456789012345678901234567890");
    EXPECT_EQ(store->GetString("usePlayerPrefs"), "true");
    // GetString returns an optional, and an absent value does not compare equal to an empty
    // string. This therefore proves that the empty value was stored and not dropped.
    EXPECT_EQ(store->GetString("empty"), "");
    EXPECT_TRUE(store->UnreadableKeys().empty());
}

TEST_F(ProtectedPreferenceStoreTest, KeyFileIsPrivateAndHoldsThirtyTwoBytes) {
    Reopen();
    struct stat info {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
    // The mask removes the file type bits from the mode. What remains must be 0600, read and write
    // for the owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    // No temporary files are left behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
        files += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(files, 0);
}

TEST_F(ProtectedPreferenceStoreTest, DiskHoldsNoPlainValuesAndFreshNoncesPerWrite) {
    Reopen();
    store->SetString("a", "DISTINCTIVE-PLAIN-VALUE");
    store->SetString("b", "DISTINCTIVE-PLAIN-VALUE");
    store->Flush();
    // If the database uses a write-ahead log, closing its last connection moves the logged pages
    // into the main file, which is the only one searched below.
    Close();
    std::ifstream in(DatabaseFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("DISTINCTIVE-PLAIN-VALUE"), std::string::npos);
    auto rows = RawDatabase(DatabaseFile()).Protected();
    ASSERT_EQ(rows.size(), 2u);
    // Equal texts must give different rows, or the file would show which keys share a value.
    EXPECT_NE(rows["a"], rows["b"]);
    // The text is 23 bytes long and sealing adds 1 + 24 + 16 = 41 bytes, so the row holds 64.
    EXPECT_EQ(rows["a"].size(), 1u + 24u + 23u + 16u);
}

TEST_F(ProtectedPreferenceStoreTest, AnAlteredValueReadsAsAbsentAndIsLoggedOnce) {
    Reopen();
    store->SetString("Diamonds", "SECRET-500");
    store->SetString("Level", "7");
    store->Flush();
    Close();
    {
        RawDatabase raw(DatabaseFile());
        std::string sealed = raw.Protected()["Diamonds"];
        // Changes one bit in the middle. SECRET-500 has 10 characters and seals to 10 + 41 = 51
        // bytes, so the byte at index 25 is hit. XOR with 1 is certain to change it, while a fixed
        // replacement could happen to equal the old byte.
        sealed[sealed.size() / 2] = static_cast<char>(sealed[sealed.size() / 2] ^ 0x01);
        raw.SetProtected("Diamonds", sealed);
    }
    // Created before Reopen so that warnings given while the store loads are counted as well.
    LogCapture log;
    Reopen();
    EXPECT_FALSE(store->HasKey("Diamonds"));
    EXPECT_FALSE(store->GetString("Diamonds"));
    EXPECT_FALSE(store->GetString("Diamonds"));
    EXPECT_EQ(store->GetString("Level"), "7");
    // HasKey and two reads have asked for the value by now, yet the key is named in one warning.
    // The next count, without a text, shows that the intact Level caused none.
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Diamonds\""), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // The log may name the key but must not show its value.
    EXPECT_FALSE(log.Contains("SECRET-500"));
    EXPECT_EQ(store->UnreadableKeys().count("Diamonds"), 1u);

    // Writing the key again replaces the damaged entry.
    store->SetString("Diamonds", "10");
    store->Flush();
    Reopen();
    EXPECT_EQ(store->GetString("Diamonds"), "10");
}

TEST_F(ProtectedPreferenceStoreTest, AlteredFormatByteAndTruncationReadAsAbsent) {
    Reopen();
    store->SetString("x", "1");
    store->SetString("y", "2");
    store->Flush();
    Close();
    {
        RawDatabase raw(DatabaseFile());
        std::string x = raw.Protected()["x"];
        // The one-character value seals to 42 bytes. Only the first byte is changed, so the length
        // still fits and the store has to refuse the row for its content.
        x[0] = 9;
        raw.SetProtected("x", x);
        // Five bytes are fewer than the 41 that sealing adds, so this row cannot hold even an
        // empty value. The store must notice that before it takes the row apart.
        raw.SetProtected("y", "short");
    }
    LogCapture log;
    Reopen();
    // Both rows are still in the table; Count leaves out those that cannot be opened.
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(ProtectedPreferenceStoreTest, SwappedCiphertextsReadAsAbsent) {
    Reopen();
    store->SetString("Coins", "10");
    store->SetString("Gems", "99999");
    store->SetString("Untouched", "ok");
    store->Flush();
    Close();
    {
        RawDatabase raw(DatabaseFile());
        // Both rows are copied before either is written, because the second write needs the value
        // that Coins had before the first.
        auto rows = raw.Protected();
        raw.SetProtected("Coins", rows["Gems"]);
        raw.SetProtected("Gems", rows["Coins"]);
    }
    LogCapture log;
    Reopen();
    // Each value is undamaged and sealed under the current key, only stored under the other name.
    // Refusing both means that a sealed value is tied to its preference name, so 99999 cannot be
    // moved from Gems to Coins.
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_FALSE(store->HasKey("Gems"));
    // Rules out a changed encryption key as the cause, since that would have made this value
    // unreadable too.
    EXPECT_EQ(store->GetString("Untouched"), "ok");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(ProtectedPreferenceStoreTest, AMissingKeyFileMakesAFreshKeyAndAnEmptyStore) {
    Reopen();
    store->SetString("Coins", "10");
    store->Flush();
    Close();
    std::ifstream in(KeyFile(), std::ios::binary);
    // Kept so that the new key can be shown to differ from it and not just to have the right
    // length.
    const std::string oldKey((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(KeyFile());

    LogCapture log;
    Reopen();
    EXPECT_EQ(keySource, ProtectedKeySource::NewKeyFile);
    // The row was sealed under the removed key, so the value cannot be recovered and has to count
    // as absent.
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->Count(), 0u);
    std::ifstream again(KeyFile(), std::ios::binary);
    const std::string newKey((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(newKey.size(), 32u);
    EXPECT_NE(newKey, oldKey);

    // The store works on under the new key.
    store->SetString("Coins", "3");
    store->Flush();
    Reopen();
    EXPECT_EQ(store->GetString("Coins"), "3");
}

// The file gets 9 bytes where a key needs 32. It must be kept under another name, not overwritten,
// so that its content can still be looked at.
TEST_F(ProtectedPreferenceStoreTest, ADamagedKeyFileIsMovedAsideAndReplaced) {
    { std::ofstream(KeyFile(), std::ios::binary) << "too short"; }
    LogCapture log;
    Reopen();
    EXPECT_EQ(keySource, ProtectedKeySource::NewKeyFile);
    EXPECT_EQ(std::filesystem::file_size(KeyFile()), 32u);
    EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 1u);
    bool asideFound = false;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
        // Searching backwards from position 0 can only match at the start of the name, which makes
        // this a prefix test.
        asideFound = asideFound || entry.path().filename().string().rfind("protected.key.corrupt-", 0) == 0;
    }
    EXPECT_TRUE(asideFound);
}

TEST_F(ProtectedPreferenceStoreTest, KeyFromSettingInHexOrBase64) {
    unsigned char raw[32];
    randombytes_buf(raw, sizeof raw);
    // Two digits for each of the 32 bytes and a terminating zero make 65.
    char hex[65];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    // 32 bytes become 44 characters with padding, 45 with the terminating zero, so 64 is enough.
    char base64[64];
    sodium_bin2base64(base64, sizeof base64, raw, sizeof raw, sodium_base64_VARIANT_ORIGINAL);

    LogCapture log;
    Reopen(KeySetting(hex));
    EXPECT_EQ(keySource, ProtectedKeySource::Setting);
    // A key taken from the settings must not leave a key file behind.
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));
    store->SetString("k", "v");
    store->Flush();
    // The same key in its other spelling, with blanks and a line end around it that have to be
    // ignored.
    Reopen(KeySetting(std::string("  ") + base64 + "\n"));
    EXPECT_EQ(keySource, ProtectedKeySource::Setting);
    EXPECT_EQ(store->GetString("k"), "v"); // the same key
    // Neither spelling of the key may reach the log.
    EXPECT_FALSE(log.Contains(hex));
    EXPECT_FALSE(log.Contains(base64));
}

TEST_F(ProtectedPreferenceStoreTest, KeyFromTheEnvironment) {
    // 64 hex digits decode to the 32 bytes a key needs.
    const std::string hex(64, 'a');
    const Settings settings(nlohmann::json::object(), [hex](const std::string& name) {
        // The JSON object is empty and the lookup answers to this one name, so the key is found
        // only if exactly this variable is asked for.
        return name == "TALLYWORKS_PROTECTED_STORE_KEY" ? std::optional<std::string>(hex) : std::nullopt;
    });
    Reopen(settings);
    EXPECT_EQ(keySource, ProtectedKeySource::Setting);
}

TEST_F(ProtectedPreferenceStoreTest, ABadKeySettingIsAnErrorAndFallsBackToTheKeyFile) {
    LogCapture log;
    Reopen(KeySetting("not-a-key-SECRETISH"));
    EXPECT_EQ(keySource, ProtectedKeySource::NewKeyFile);
    EXPECT_EQ(log.Count(LogLevel::Error, "protected_store_key"), 1u);
    // The error names the setting but must not repeat its value, which may be a real key with a
    // typing mistake.
    EXPECT_FALSE(log.Contains("SECRETISH"));
    store->SetString("k", "v");
    store->Flush();
    Reopen(KeySetting(std::string(62, 'b'))); // 31 bytes: also bad
    // The key file made after the first bad setting is used again, so the value sealed then can
    // still be read. Another new key would have lost it.
    EXPECT_EQ(keySource, ProtectedKeySource::KeyFile);
    EXPECT_EQ(store->GetString("k"), "v");
}

TEST_F(ProtectedPreferenceStoreTest, DeleteKeyAndDeleteAll) {
    Reopen();
    store->SetString("a", "1");
    store->SetString("b", "2");
    store->Flush();
    // The value has already been flushed, so the deletion has to remove a saved row and not merely
    // forget a pending change.
    store->DeleteKey("a");
    store->Flush();
    Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("b"), "2");
    store->DeleteAll();
    Reopen();
    EXPECT_EQ(store->GetString("b"), "2"); // DeleteAll not flushed
    store->DeleteAll();
    store->Flush();
    Reopen();
    EXPECT_EQ(store->Count(), 0u);
}

TEST(PreferenceStores, OpenBothStoresInTheDataFolderAndFlushTogether) {
    TempFolder temp;
    const auto folder = DataFolder::Open(temp / "data");
    // Ends the test here if the folder could not be opened, because the result is dereferenced
    // below.
    ASSERT_TRUE(folder);
    {
        // These stores live only to the end of the block, so the reads after it are answered by
        // newly opened ones from what was saved.
        auto stores = PreferenceStores::Open(*folder, NoSettings());
        stores.plain->SetInt("NumTimesOpened", 3);
        stores.protectedStore->SetString("usePlayerPrefs", "true");
        stores.FlushAll();
        EXPECT_FALSE(stores.plain->HasPendingChanges());
        EXPECT_FALSE(stores.protectedStore->HasPendingChanges());
    }
    EXPECT_TRUE(std::filesystem::exists(folder->File("preferences.db")));
    EXPECT_TRUE(std::filesystem::exists(folder->File("protected.key")));
    auto stores = PreferenceStores::Open(*folder, NoSettings());
    EXPECT_EQ(stores.plain->GetInt("NumTimesOpened"), 3);
    EXPECT_EQ(stores.protectedStore->GetString("usePlayerPrefs"), "true");
}

} // namespace
} // namespace platform

namespace platform {
namespace {

// A data folder with progress in it, opened the way the game opens it.
class DataFolderKeyTest : public ::testing::Test {
public: // the cases of a table reach the folder through it
    DataFolderKeyTest() : folder(*DataFolder::Open(temp / "data")) {}

    std::filesystem::path KeyFile() const { return folder.File("protected.key"); }
    std::filesystem::path DatabaseFile() const { return folder.File("preferences.db"); }

    void SaveProgress() {
        // The stores are local and closed on return, so a test can alter or remove the files right
        // after this call.
        auto stores = PreferenceStores::Open(folder, NoSettings());
        stores.plain->SetString("Volume", "0.5");
        stores.protectedStore->SetString("BestScore", "4096");
        stores.protectedStore->SetString("Diamonds", "12");
        stores.FlushAll();
    }
    // What a game started now would see of the progress.
    void ExpectProgress(const PreferenceStores& stores) const {
        EXPECT_EQ(stores.plain->GetString("Volume"), "0.5");
        EXPECT_EQ(stores.protectedStore->GetString("BestScore"), "4096");
        EXPECT_EQ(stores.protectedStore->GetString("Diamonds"), "12");
        EXPECT_TRUE(stores.protectedStore->UnreadableKeys().empty());
    }
    // A game played on: the old progress must survive it.
    static void PlayOn(PreferenceStores& stores) {
        // Writes other values under the same names as SaveProgress, so finding 4096 later cannot
        // be a result of this session.
        stores.plain->SetString("Volume", "1");
        stores.protectedStore->SetString("BestScore", "2");
        stores.protectedStore->SetString("Diamonds", "0");
        stores.FlushAll();
    }
    // Returns the part of each matching name after the prefix: preferences.db.corrupt-X gives
    // .corrupt-X. Callers compare these endings between files, or append one to a file name to
    // find the file that was moved.
    std::vector<std::string> Aside(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix + ".corrupt-", 0) == 0) {
                names.push_back(name.substr(prefix.size()));
            }
        }
        return names;
    }
    std::string KeyBytes() const {
        std::ifstream in(KeyFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteKey(const std::string& bytes) const {
        std::ofstream(KeyFile(), std::ios::binary | std::ios::trunc) << bytes;
    }

    // Has to stay above folder: members are initialised in the order of declaration, and the path
    // of folder is made from this one.
    TempFolder temp;
    DataFolder folder;
};

TEST_F(DataFolderKeyTest, AnUnreadableKeyNeverCostsTheProgressSealedUnderIt) {
    SaveProgress();
    const std::string key = KeyBytes();
    std::filesystem::remove(KeyFile());
    // A directory in the key's place exists but cannot be read as a file. That differs from a
    // missing key, which would be answered with a new one.
    std::filesystem::create_directory(KeyFile()); // as unreadable as a key can be
    {
        LogCapture log;
        auto stores = PreferenceStores::Open(folder, NoSettings());
        // No key can be read, but the old one may come back, so the protected store must not write
        // over rows sealed under it.
        EXPECT_TRUE(stores.protectedStore->KeepsChangesInMemory());
        EXPECT_FALSE(stores.SavesThisRun());
        EXPECT_EQ(stores.plain->GetString("Volume"), "0.5") << "the plain store is not affected";
        EXPECT_GE(log.Count(LogLevel::Error, "session only"), 1u);
        // Also flushes, so the check after the key's return shows that a flush in this state
        // leaves the saved protected rows alone.
        PlayOn(stores);
        EXPECT_EQ(stores.protectedStore->GetString("BestScore"), "2") << "the session still works";
    }
    EXPECT_TRUE(std::filesystem::is_directory(KeyFile())) << "the key's place is left as it is";
    EXPECT_TRUE(Aside("preferences.db").empty());
    // Removes the empty directory so that WriteKey can create a file with that name.
    std::filesystem::remove(KeyFile());
    WriteKey(key);
    auto stores = PreferenceStores::Open(folder, NoSettings());
    // Only protected values are compared. PlayOn also set Volume to 1 in the plain store, which
    // works as usual, so ExpectProgress with its 0.5 would not fit.
    EXPECT_EQ(stores.protectedStore->GetString("BestScore"), "4096");
    EXPECT_EQ(stores.protectedStore->GetString("Diamonds"), "12");
    EXPECT_TRUE(stores.protectedStore->UnreadableKeys().empty());
    EXPECT_TRUE(stores.SavesThisRun());
}

TEST_F(DataFolderKeyTest, AReplacedKeyTakesTheDatabaseAsideWithIt) {
    // The first two cases leave 31 and 34 bytes, which the length gives away. The wrong key has
    // the proper 32 bytes, so it must be recognised by its not fitting the database. The last case
    // leaves no key file at all.
    const struct {
        const char* name;
        std::function<void(DataFolderKeyTest&, const std::string& key)> damage;
    } cases[] = {
        {"short", [](DataFolderKeyTest& t, const std::string& key) { t.WriteKey(key.substr(0, 31)); }},
        {"long", [](DataFolderKeyTest& t, const std::string& key) { t.WriteKey(key + "xy"); }},
        {"wrong", [](DataFolderKeyTest& t, const std::string&) { t.WriteKey(std::string(32, 'k')); }},
        {"missing", [](DataFolderKeyTest& t, const std::string&) { std::filesystem::remove(t.KeyFile()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder; files moved aside by the case before would
        // otherwise spoil the count of one below.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        SaveProgress();
        const std::string key = KeyBytes();
        c.damage(*this, key);
        {
            LogCapture log;
            auto stores = PreferenceStores::Open(folder, NoSettings());
            EXPECT_EQ(stores.protectedStore->Count(), 0u);
            EXPECT_EQ(stores.plain->Count(), 0u) << "the database went aside with the key";
            EXPECT_TRUE(stores.SavesThisRun());
            PlayOn(stores);
        }
        const auto databases = Aside("preferences.db");
        ASSERT_EQ(databases.size(), 1u);
        // A missing key leaves no file to move, so only the database has an aside name in that
        // case.
        if (std::string(c.name) != "missing") {
            // Aside returns just the endings, so equal lists mean that key and database were moved
            // under the same stamp and can be matched up again by hand.
            EXPECT_EQ(Aside("protected.key"), databases) << "one stamp for the pair";
        }
        // Putting the pair back brings the progress back.
        std::filesystem::rename(folder.File("preferences.db" + databases[0]), DatabaseFile());
        // These side files would belong to the database that PlayOn wrote. Left next to the
        // restored one, they could be taken for its own log.
        std::filesystem::remove(folder.File("preferences.db-wal"));
        std::filesystem::remove(folder.File("preferences.db-shm"));
        WriteKey(key);
        ExpectProgress(PreferenceStores::Open(folder, NoSettings()));
    }
}

TEST_F(DataFolderKeyTest, AKeyFileWithALineEndAfterItIsTheSameKey) {
    SaveProgress();
    const std::string key = KeyBytes();
    // The key file becomes 33 or 34 bytes long. The key followed by xy in the test above also has
    // 34 and is rejected, so length alone cannot decide: only a line end may follow the key.
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(end)));
        WriteKey(key + end);
        ExpectProgress(PreferenceStores::Open(folder, NoSettings()));
        // Reading the progress is not enough; the key file must also have stayed in place.
        EXPECT_TRUE(Aside("protected.key").empty());
    }
}

TEST_F(DataFolderKeyTest, AKeyOthersCanReadIsMadePrivate) {
    SaveProgress();
    // Mode 0644 lets the group and all others read the key.
    ASSERT_EQ(::chmod(KeyFile().c_str(), 0644), 0);
    LogCapture log;
    // Opening must keep the key and the progress and correct only the file mode, which is read
    // back below.
    ExpectProgress(PreferenceStores::Open(folder, NoSettings()));
    struct stat info {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "0600"), 1u);
}

} // namespace
} // namespace platform
