#pragma once

#include "platform/MoveAside.hpp"
#include "platform/PreferenceStoreBase.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace platform {

class Settings;

// The 32-byte secret of the protected store. Wiped from memory when destroyed; never
// logged or printed.
class ProtectedStoreKey {
public:
    static constexpr std::size_t kSize = 32;

    static ProtectedStoreKey Generate();
    // Exactly 32 bytes, written as 64 hex digits or as base64 (standard or URL-safe
    // alphabet, with or without padding). Surrounding white space is ignored.
    static std::optional<ProtectedStoreKey> FromText(std::string_view text);
    static std::optional<ProtectedStoreKey> FromBytes(std::string_view bytes);

    ProtectedStoreKey(const ProtectedStoreKey& other) = default;
    ProtectedStoreKey& operator=(const ProtectedStoreKey& other) = default;
    ~ProtectedStoreKey();

    const unsigned char* Data() const { return _bytes.data(); }

private:
    ProtectedStoreKey() = default;
    std::array<unsigned char, kSize> _bytes{};
};

// Where the key came from (for tests and diagnostics).
enum class ProtectedKeySource { Setting, KeyFile, NewKeyFile, SessionOnly };

struct ResolvedProtectedStoreKey {
    ProtectedStoreKey key;
    ProtectedKeySource source;
};

// The protected store's key: the setting "protected_store_key" when it is set (see
// Settings; a value that is not 32 bytes in hex or base64 is logged as an error and
// ignored), else the key file (normally DATA/protected.key: the 32 raw bytes, optionally
// followed by a line end; mode 0600, and made 0600 with a warning when others can read
// it). A missing key file is created with a fresh random key (written to a temporary
// file with mode 0600, fsync'ed, then renamed into place); a damaged one (any other
// length) is moved aside to "<file>.corrupt-<stamp>" (see MoveAside) and replaced, with
// an error logged. A key file that exists but cannot be read (permissions, an I/O error,
// a folder in its place) is kept as it is, and so is a damaged one that cannot be moved:
// the run then gets a key for this session only (SessionOnly, logged), as it does when a
// fresh key cannot be written.
ResolvedProtectedStoreKey ResolveProtectedStoreKey(const std::filesystem::path& keyFile,
                                                   const Settings& settings,
                                                   const std::string& stamp = UtcStampNow());

// The tamper-resistant store on the protected_preferences table. Each value is sealed on
// its own with XChaCha20-Poly1305 (libsodium, crypto_aead_xchacha20poly1305_ietf) under
// the per-install key, with a fresh random 24-byte nonce for each write and the entry's
// key name as associated data, so that a sealed value moved to another key does not open.
// On disk: 1 format byte (1), the nonce, then ciphertext and tag.
// A stored value that does not open (altered, moved between keys, sealed under another
// key) reads as absent; it is logged once per key (the key name only, never the value).
// Values are kept opened in memory while the store is open.
// On a SessionOnly key the store neither reads nor writes its table (KeepsChangesInMemory):
// the rows on disk belong to a key this run cannot read, and must survive it.
class ProtectedPreferenceStore final : public PreferenceStoreBase {
public:
    ProtectedPreferenceStore(PreferenceDatabase& database, const ProtectedStoreKey& key,
                             ProtectedKeySource source = ProtectedKeySource::KeyFile);

    // Keys of stored entries that failed to open when the store was loaded.
    const std::set<std::string, std::less<>>& UnreadableKeys() const { return _unreadable; }

protected:
    std::string Encode(std::string_view key, std::string_view value) const override;
    std::optional<std::string> Decode(std::string_view key, std::string_view stored) const override;

private:
    ProtectedStoreKey _key;
    mutable std::set<std::string, std::less<>> _unreadable;
};

} // namespace platform
