#pragma once

#include "engine/render/SdlHandles.hpp"

#include <filesystem>
#include <map>
#include <optional>

namespace engine::render {

// The two faces labels use (regular and bold), opened once per pixel size. Files come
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
    struct Face {
        std::optional<std::filesystem::path> file;
        std::map<int, FontPtr> sizes;
        bool warned = false;
    };
    Face _faces[2];
    bool _ttfStarted = false;
};

} // namespace engine::render
