#pragma once

#include "engine/render/SdlHandles.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

namespace engine::render {

// The two faces labels use (regular and bold), opened once per pixel size; each face
// keeps its most recently used sizes open (an open size holds its own glyph cache, and
// labels that shrink to fit ask for many). A font from Get is valid until the next Get.
// Files come
// from TALLYWORKS_FONT / TALLYWORKS_FONT_BOLD or the system's DejaVu fonts; bold falls
// back to regular. Without any font file, Get returns null and text is measured roughly
// and not drawn, so a headless run still works.
class FontLibrary {
public:
    FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    TTF_Font* Get(bool bold, int pixelSize);

    static std::optional<std::filesystem::path> FindFontFile(bool bold);

private:
    static constexpr std::size_t kOpenSizes = 12;

    struct OpenSize {
        FontPtr font;
        std::uint64_t lastUsed = 0;
    };
    struct Face {
        std::optional<std::filesystem::path> file;
        std::map<int, OpenSize> sizes;
        bool warned = false;
    };
    std::uint64_t _uses = 0;
    Face _faces[2];
    bool _ttfStarted = false;
};

} // namespace engine::render
