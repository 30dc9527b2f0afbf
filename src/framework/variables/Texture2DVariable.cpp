/*
 * Keeps a picture in memory and in a PNG file, reading the file on first use and writing it on
 * each set. Bytes from disk become a picture only through the header check, which also yields the
 * size. Loading passes the result to the base class's write, while setting does the same and then
 * saves. The loaded flag joins the two paths: once either has run, reading the value no longer
 * touches the file.
 */
#include "framework/variables/Texture2DVariable.hpp"

#include "framework/logging/LogChannel.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the IHDR chunk: length (4), type (4), width (4), height (4).
constexpr std::size_t kHeaderSize = 24;

// Reads four bytes, highest first: 00 00 02 80 gives 640. The caller must make sure that `at + 3`
// is inside the vector. Values too large for an int become -1, which FromPng rejects as a size.
int BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    const std::uint32_t value = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    return value > 0x7FFFFFFFu ? -1 : static_cast<int>(value);
}

void LogError(const std::string& message) {
    CoreLogger::Error(message, {"Texture2DVariable"});
}

} // namespace

std::shared_ptr<const Texture2D> Texture2D::FromPng(std::vector<std::uint8_t> png) {
    // The length test must come first, because the later tests and the size reads touch bytes up
    // to index 23. Only the header is examined, so damaged pixel data further on still passes.
    if (png.size() < kHeaderSize || !std::equal(kPngSignature.begin(), kPngSignature.end(), png.begin()) ||
        std::string_view(reinterpret_cast<const char*>(png.data()) + 12, 4) != "IHDR") {
        return nullptr;
    }
    const int width = BigEndian32(png, 16);
    const int height = BigEndian32(png, 20);
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return std::shared_ptr<const Texture2D>(new Texture2D(std::move(png), width, height));
}

Texture2DVariable::Texture2DVariable(std::filesystem::path dataFolder, std::string fileName,
                                     std::shared_ptr<const Texture2D> defaultTexture)
    : _dataFolder(std::move(dataFolder)), _fileName(std::move(fileName)),
      _defaultTexture(std::move(defaultTexture)) {}

const std::shared_ptr<const Texture2D>& Texture2DVariable::Value() {
    if (!_loaded) {
        // Set before loading, so a listener that reads the value while Load announces it does not
        // start a second load. A missing or unreadable file is not tried again by later reads
        // either.
        _loaded = true;
        Load();
    }
    return _val ? _val : _defaultTexture;
}

void Texture2DVariable::SetValue(std::shared_ptr<const Texture2D> texture) {
    // Without this, the next read would load the old file over the new picture.
    _loaded = true;
    ReactiveVariable::SetValue(std::move(texture));
    Save();
}

void Texture2DVariable::Save() const {
    // Compares pointers, not contents: a separate picture with the same bytes as the default is
    // still saved.
    if (!_val || _val == _defaultTexture) {
        return;
    }
    const std::filesystem::path target = FilePath();
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::vector<std::uint8_t>& png = _val->EncodeToPNG();
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Closing flushes the buffered bytes, so the check below also sees errors that appear only
        // at that point.
        out.close();
        if (!out) {
            LogError("could not write " + temporary.string());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        LogError("could not replace " + target.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
    }
}

void Texture2DVariable::Load() {
    const std::filesystem::path path = FilePath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        LogError("could not read " + path.string());
        return;
    }
    std::shared_ptr<const Texture2D> texture = Texture2D::FromPng(std::move(bytes));
    if (!texture) {
        LogError(path.string() + " is not a PNG image");
        return;
    }
    // Through the base write: listeners are told, but the file just read is not written.
    _loaded = true;
    ReactiveVariable::SetValue(std::move(texture));
}
