/*
 * Finds a sound file's channels, sample rate and length from its header bytes, without decoding
 * samples. FromFile reads the whole file into memory and tries the WAV reader, then the Ogg one;
 * each rejects a foreign file by its opening tag and returns nothing if a needed field is absent
 * or zero. The readers share two helpers, of which only Matches checks bounds.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/Log.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::audio {

namespace {

struct Format {
    int frequency = 0;
    int channels = 0;
    double length = 0.0;
};

// Starts at the highest byte and shifts down to the lowest: 44 AC 00 00 (hex) gives 0xAC44, which
// is 44100. The caller must make sure that `size` bytes exist at `at`.
std::uint64_t ReadLittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool Matches(const std::vector<unsigned char>& bytes, std::size_t at, std::string_view tag) {
    return at + tag.size() <= bytes.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

// RIFF chunks: "fmt " gives the layout, "data" the sample bytes.
std::optional<Format> ReadWav(const std::vector<unsigned char>& bytes) {
    if (!Matches(bytes, 0, "RIFF") || !Matches(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    Format format;
    std::uint64_t bytesPerSecond = 0;
    std::uint64_t dataBytes = 0;
    bool haveFormat = false;
    bool haveData = false;
    // Each chunk is a 4-byte tag, a 4-byte size and a body, so the body starts at at + 8. The
    // chunks may come in either order, and unknown ones are skipped.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint64_t size = ReadLittleEndian(bytes, at + 4, 4);
        if (Matches(bytes, at, "fmt ") && at + 8 + 16 <= bytes.size()) {
            format.channels = static_cast<int>(ReadLittleEndian(bytes, at + 10, 2));
            format.frequency = static_cast<int>(ReadLittleEndian(bytes, at + 12, 4));
            bytesPerSecond = ReadLittleEndian(bytes, at + 16, 4);
            haveFormat = true;
        } else if (Matches(bytes, at, "data")) {
            // A truncated file plays what it has.
            dataBytes = std::min<std::uint64_t>(size, bytes.size() - (at + 8));
            haveData = true;
        }
        // Chunk bodies are padded to an even length that the size leaves out: a size of 5 advances
        // 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1U);
    }
    if (!haveFormat || !haveData || bytesPerSecond == 0 || format.channels <= 0) {
        return std::nullopt;
    }
    // For example, 88200 data bytes at 176400 bytes per second last 0.5 seconds.
    format.length = static_cast<double>(dataBytes) / static_cast<double>(bytesPerSecond);
    return format;
}

// The identification header gives channels and rate; the granule position of the last
// page is the number of samples per channel.
std::optional<Format> ReadOgg(const std::vector<unsigned char>& bytes) {
    if (!Matches(bytes, 0, "OggS")) {
        return std::nullopt;
    }
    constexpr std::string_view kIdentification = "\x01vorbis";
    std::size_t header = std::string::npos;
    // The page header before this packet varies in length, so its tag is searched for near the
    // start. The bound of 16 more bytes also covers the channel and rate fields read below.
    for (std::size_t at = 0; at + 16 + kIdentification.size() <= bytes.size() && at < 512; ++at) {
        if (Matches(bytes, at, kIdentification)) {
            header = at;
            break;
        }
    }
    if (header == std::string::npos) {
        return std::nullopt;
    }
    Format format;
    format.channels = bytes[header + 11];
    format.frequency = static_cast<int>(ReadLittleEndian(bytes, header + 12, 4));
    // Searching backwards meets the last page first. The position is an 8-byte value 6 bytes into
    // the page: 96000 samples at 48000 Hz give 2 seconds. If no later page is found, the length
    // stays 0.
    for (std::size_t at = bytes.size() - 4; at > 0; --at) {
        if (Matches(bytes, at, "OggS") && at + 14 <= bytes.size()) {
            const std::uint64_t samples = ReadLittleEndian(bytes, at + 6, 8);
            if (format.frequency > 0) {
                format.length = static_cast<double>(samples) / format.frequency;
            }
            break;
        }
    }
    if (format.frequency <= 0 || format.channels <= 0) {
        return std::nullopt;
    }
    return format;
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromFile(std::string name, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogMessage(LogSeverity::Warning, "audio: no sound file '" + name + "'");
        return nullptr;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    std::optional<Format> format = ReadWav(bytes);
    if (!format) {
        format = ReadOgg(bytes);
    }
    if (!format) {
        LogMessage(LogSeverity::Warning, "audio: '" + name + "' is neither PCM WAV nor Ogg Vorbis");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), path, format->frequency, format->channels,
                                             format->length);
}

} // namespace engine::audio
