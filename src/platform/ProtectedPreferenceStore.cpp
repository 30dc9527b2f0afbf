/*
 * Finds the 32-byte key of the protected store, then seals and opens single values under it.
 * ResolveProtectedStoreKey must run first: it takes the key from the setting, the key file or
 * fresh random bytes, and returns it with its source. The store's constructor uses that source to
 * choose between loading the table and working in memory only. Encode and Decode are the two
 * halves of one disk format and must change together. Keys that Decode cannot open collect in
 * _unreadable, which PreferenceStores::Open reads to recognise a key file that fits none of the
 * rows.
 */
#include "platform/ProtectedPreferenceStore.hpp"

#include "platform/InvariantFormat.hpp"
#include "platform/MoveAside.hpp"
#include "platform/ObscuredDetail.hpp"
#include "platform/PlatformLog.hpp"
#include "platform/Settings.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

constexpr unsigned char kFormat = 1;
// Authenticated with each value but not stored beside it, so changing a single byte here makes the
// rows already on disk fail to open.
constexpr std::string_view kAssociatedPrefix = "tallyworks/protected-preferences/v1\n";
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// The cipher takes the key as a bare pointer without a length; a shorter key array would be read
// past its end.
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == ProtectedStoreKey::kSize);

std::string AssociatedData(std::string_view key) {
    std::string data(kAssociatedPrefix);
    data += key;
    return data;
}

// Missing and Damaged may lead to a new key file. Unreadable must not, because the real key may
// still be in the file.
enum class KeyFileState { Ok, Missing, Damaged, Unreadable };

// The key file holds the 32 raw bytes; a line end after them (an editor adds one) is
// accepted, as it cannot be part of a key that was written whole.
std::size_t KeyLength(const unsigned char* bytes, std::size_t size) {
    // 33 bytes ending in a line feed count as 32. 33 bytes with another last byte stay 33, which
    // ReadKeyFile reports as Damaged.
    if (size == ProtectedStoreKey::kSize + 1 && bytes[ProtectedStoreKey::kSize] == '\n') {
        return ProtectedStoreKey::kSize;
    }
    if (size == ProtectedStoreKey::kSize + 2 && bytes[ProtectedStoreKey::kSize] == '\r' &&
        bytes[ProtectedStoreKey::kSize + 1] == '\n') {
        return ProtectedStoreKey::kSize;
    }
    return size;
}

// A key others can read is no secret: the file is made private before it is used.
void MakePrivate(int fd, const std::filesystem::path& file) {
    struct stat info {};
    // The mask keeps the group and other bits: 0644 gives 044 and is changed, 0600 gives 0 and is
    // left alone. A folder can be opened read-only too, so it is skipped here and fails at the
    // read that follows.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 077) == 0) {
        return;
    }
    if (::fchmod(fd, 0600) == 0) {
        Log(LogLevel::Warning, "protected store: the key file " + file.string() +
                                   " could be read by other users; it is now private (mode 0600)");
    } else {
        Log(LogLevel::Warning,
            "protected store: the key file " + file.string() +
                " can be read by other users and cannot be made private: " + std::strerror(errno));
    }
}

// Sets `error` for Missing and Unreadable only, and fills `bytes` for Ok and Damaged only. The
// caller has to wipe `bytes`.
KeyFileState ReadKeyFile(const std::filesystem::path& file, std::string& bytes, int& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return error == ENOENT ? KeyFileState::Missing : KeyFileState::Unreadable;
    }
    MakePrivate(fd, file);
    // Room for the key, a two-byte line end and one byte more. That last byte exposes a longer
    // file: 35 bytes read can never pass as a key.
    unsigned char buffer[ProtectedStoreKey::kSize + 3];
    std::size_t total = 0;
    while (total < sizeof buffer) {
        const ssize_t n = ::read(fd, buffer + total, sizeof buffer - total);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Saved before close, which may overwrite errno.
            error = errno;
            ::close(fd);
            sodium_memzero(buffer, sizeof buffer);
            return KeyFileState::Unreadable;
        }
        if (n == 0) {
            break;
        }
        total += static_cast<std::size_t>(n);
    }
    ::close(fd);
    total = KeyLength(buffer, total);
    bytes.assign(reinterpret_cast<const char*>(buffer), total);
    sodium_memzero(buffer, sizeof buffer);
    return total == ProtectedStoreKey::kSize ? KeyFileState::Ok : KeyFileState::Damaged;
}

// Writes the key under a temporary name and renames it into place, so the final name never shows a
// half-written key. On false the key is not stored, and nothing lasting may be sealed under it.
bool WriteKeyFile(const std::filesystem::path& file, const ProtectedStoreKey& key) {
    std::filesystem::path temporary = file;
    // The temporary file sits in the same folder because rename cannot cross file systems. Process
    // id and random number keep concurrent runs apart, and O_EXCL refuses a name that already
    // exists.
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(randombytes_random());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log(LogLevel::Error,
            "protected store: cannot create " + temporary.string() + ": " + std::strerror(errno));
        return false;
    }
    // The umask can take bits away from the mode given to open; this sets exactly 0600.
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t written = 0;
    while (ok && written < ProtectedStoreKey::kSize) {
        const ssize_t n = ::write(fd, key.Data() + written, ProtectedStoreKey::kSize - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes counts as a failure, otherwise the loop could spin without progress.
        ok = n > 0;
        written += ok ? static_cast<std::size_t>(n) : 0;
    }
    // The data must reach the disk before the rename. Otherwise a crash could leave the final name
    // on an empty or short file, which the next run would treat as damaged.
    ok = ok && ::fsync(fd) == 0;
    // close stands on the left so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!ok) {
        Log(LogLevel::Error,
            "protected store: cannot write the key file " + file.string() + ": " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable before anything is sealed under the new key.
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

// A plain memset on a dying object may be optimised away; sodium_memzero is not. Each copy of a
// key wipes its own bytes.
ProtectedStoreKey::~ProtectedStoreKey() {
    sodium_memzero(_bytes.data(), _bytes.size());
}

ProtectedStoreKey ProtectedStoreKey::Generate() {
    detail::EnsureSodium();
    ProtectedStoreKey key;
    crypto_aead_xchacha20poly1305_ietf_keygen(key._bytes.data());
    return key;
}

// Nothing is trimmed here, since a raw key may itself begin or end with a byte that looks like
// white space.
std::optional<ProtectedStoreKey> ProtectedStoreKey::FromBytes(std::string_view bytes) {
    if (bytes.size() != kSize) {
        return std::nullopt;
    }
    ProtectedStoreKey key;
    std::memcpy(key._bytes.data(), bytes.data(), kSize);
    return key;
}

std::optional<ProtectedStoreKey> ProtectedStoreKey::FromText(std::string_view text) {
    detail::EnsureSodium();
    const std::string_view trimmed = TrimWhiteSpace(text);
    ProtectedStoreKey key;
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder stops at the first foreign character and still reports
    // success, so the length and end tests are what reject partly decoded text.
    if (trimmed.size() == 2 * kSize &&
        sodium_hex2bin(key._bytes.data(), kSize, trimmed.data(), trimmed.size(), nullptr, &length, &end) ==
            0 &&
        length == kSize && end == trimmed.data() + trimmed.size()) {
        return key;
    }
    // 32 bytes take 44 base64 characters with padding and 43 without. Each variant accepts one
    // alphabet and one padding style, so all four are tried.
    for (int variant : {sodium_base64_VARIANT_ORIGINAL, sodium_base64_VARIANT_ORIGINAL_NO_PADDING,
                        sodium_base64_VARIANT_URLSAFE, sodium_base64_VARIANT_URLSAFE_NO_PADDING}) {
        unsigned char decoded[kSize + 3];
        if (sodium_base642bin(decoded, sizeof decoded, trimmed.data(), trimmed.size(), nullptr, &length, &end,
                              variant) == 0 &&
            length == kSize && end == trimmed.data() + trimmed.size()) {
            std::memcpy(key._bytes.data(), decoded, kSize);
            sodium_memzero(decoded, sizeof decoded);
            return key;
        }
        sodium_memzero(decoded, sizeof decoded);
    }
    return std::nullopt;
}

// A usable setting returns before the key file is opened, so that file is neither read nor
// changed. NewKeyFile is returned only after the new key has been written, and
// PreferenceStores::Open then moves the existing database aside.
ResolvedProtectedStoreKey ResolveProtectedStoreKey(const std::filesystem::path& keyFile,
                                                   const Settings& settings, const std::string& stamp) {
    constexpr std::string_view kSetting = "protected_store_key";
    if (settings.Has(kSetting)) {
        std::string text = settings.GetString(kSetting);
        auto key = ProtectedStoreKey::FromText(text);
        // Wiped before the result is tested, so accepted and rejected text are both cleared.
        sodium_memzero(text.data(), text.size());
        if (key) {
            return {*key, ProtectedKeySource::Setting};
        }
        Log(LogLevel::Error,
            "protected store: setting \"protected_store_key\" (env " + Settings::EnvironmentName(kSetting) +
                ") is not 32 bytes written as 64 hex digits or base64; using the key file instead");
    }

    std::string bytes;
    int readError = 0;
    const KeyFileState state = ReadKeyFile(keyFile, bytes, readError);
    if (state == KeyFileState::Ok) {
        // Ok guarantees exactly 32 bytes, so the result can be dereferenced without a test.
        auto key = ProtectedStoreKey::FromBytes(bytes);
        sodium_memzero(bytes.data(), bytes.size());
        return {*key, ProtectedKeySource::KeyFile};
    }
    // A damaged file may still hold most of a real key, so its bytes are wiped as well.
    sodium_memzero(bytes.data(), bytes.size());
    if (state == KeyFileState::Unreadable) {
        // Do not replace a key we merely cannot read now (permissions, I/O error): that
        // would lose every protected value for good. Run on a session key instead.
        Log(LogLevel::Error, "protected store: cannot read the key file " + keyFile.string() + " (" +
                                 std::strerror(readError) + "); protected values are not available this run");
        return {ProtectedStoreKey::Generate(), ProtectedKeySource::SessionOnly};
    }
    if (state == KeyFileState::Damaged) {
        std::error_code error;
        const auto aside = MoveAside(keyFile, error, {}, stamp);
        Log(LogLevel::Error, "protected store: the key file " + keyFile.string() +
                                 " is damaged; a new key is made" +
                                 (aside ? " (old file kept as " + aside->string() + ")" : std::string()));
        if (!aside) {
            // The damaged file stays where it is: a key made now could not be kept, so
            // this run must not seal anything under it.
            return {ProtectedStoreKey::Generate(), ProtectedKeySource::SessionOnly};
        }
    } else {
        Log(LogLevel::Info, "protected store: no key file yet; making a new key in " + keyFile.string());
    }
    ProtectedStoreKey key = ProtectedStoreKey::Generate();
    // A key that could not be stored is marked SessionOnly, which keeps the store from saving rows
    // that the next run could not open.
    if (!WriteKeyFile(keyFile, key)) {
        return {key, ProtectedKeySource::SessionOnly};
    }
    return {key, ProtectedKeySource::NewKeyFile};
}

// Keeps its own copy of the key but only a reference to the database, which must outlive the
// store.
ProtectedPreferenceStore::ProtectedPreferenceStore(PreferenceDatabase& database, const ProtectedStoreKey& key,
                                                   ProtectedKeySource source)
    : PreferenceStoreBase(database, PreferenceTable::Protected), _key(key) {
    detail::EnsureSodium();
    if (source == ProtectedKeySource::SessionOnly) {
        // Rows sealed under the real key would read as absent and be re-sealed under this
        // one at the first save, lost for good once the real key is readable again.
        Log(LogLevel::Error, "protected store: running on a key for this session only; protected values "
                             "are neither read nor saved this run");
        KeepChangesInMemory();
        return;
    }
    // Called here and not in the base constructor, where Decode would still be pure virtual. By
    // now _key and _unreadable are built too.
    Load();
}

// A 5-byte value becomes 1 + 24 + 5 + 16 = 46 bytes. Sealing the same value twice gives different
// bytes, so stored rows cannot be compared to see whether a value changed.
std::string ProtectedPreferenceStore::Encode(std::string_view key, std::string_view value) const {
    const std::string associated = AssociatedData(key);
    std::string sealed(1 + kNonceSize + value.size() + kTagSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    out[0] = kFormat;
    unsigned char* nonce = out + 1;
    // Using a nonce twice under one key would break the cipher's secrecy. At 24 bytes, random
    // choice makes a repeat negligible without keeping a counter.
    randombytes_buf(nonce, kNonceSize);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + kNonceSize, &length, reinterpret_cast<const unsigned char*>(value.data()), value.size(),
        reinterpret_cast<const unsigned char*>(associated.data()), associated.size(), nullptr, nonce,
        _key.Data());
    sealed.resize(1 + kNonceSize + static_cast<std::size_t>(length));
    return sealed;
}

std::optional<std::string> ProtectedPreferenceStore::Decode(std::string_view key,
                                                            std::string_view stored) const {
    const auto* in = reinterpret_cast<const unsigned char*>(stored.data());
    std::optional<std::string> opened;
    // The smallest valid entry is an empty value, 1 + 24 + 16 = 41 bytes. The size is tested first
    // so that in[0] exists and the subtractions below cannot wrap around.
    if (stored.size() >= 1 + kNonceSize + kTagSize && in[0] == kFormat) {
        const std::string associated = AssociatedData(key);
        const unsigned char* nonce = in + 1;
        const std::size_t sealedSize = stored.size() - 1 - kNonceSize;
        std::string plain(sealedSize - kTagSize, '\0');
        unsigned long long length = 0;
        // Returns 0 only when the tag matches both the ciphertext and the key name; until then
        // `plain` must not be used.
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(
                reinterpret_cast<unsigned char*>(plain.data()), &length, nullptr, nonce + kNonceSize,
                sealedSize, reinterpret_cast<const unsigned char*>(associated.data()), associated.size(),
                nonce, _key.Data()) == 0) {
            plain.resize(static_cast<std::size_t>(length));
            opened = std::move(plain);
        }
    }
    // Entries that are too short, of another format or fail the tag all end here. insert reports
    // true only for a new key, which limits the warning to one per key.
    if (!opened && _unreadable.insert(std::string(key)).second) {
        Log(LogLevel::Warning, "protected store: the stored value of \"" + std::string(key) +
                                   "\" does not authenticate (altered, moved, or sealed under another key); "
                                   "it reads as absent");
    }
    return opened;
}

} // namespace platform
