/*
 * Hands out SDL_ttf fonts by face and pixel size, opening a size when it is first asked for and
 * keeping a limited number open per face. The constructor starts SDL_ttf and looks up the font
 * files, and Get returns null if either is lacking. The destructor closes the fonts before it
 * stops the library.
 */
#include "engine/render/FontLibrary.hpp"

#include "engine/Log.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine::render {

FontLibrary::FontLibrary() {
    _ttfStarted = TTF_Init() == 0;
    if (!_ttfStarted) {
        LogMessage(LogSeverity::Error, std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    _faces[0].file = FindFontFile(false);
    _faces[1].file = FindFontFile(true);
    if (!_faces[1].file) {
        _faces[1].file = _faces[0].file;
    }
    if (!_faces[0].file) {
        LogMessage(LogSeverity::Warning,
                   "no font found (set TALLYWORKS_FONT); text is measured but not drawn");
    }
}

FontLibrary::~FontLibrary() {
    for (auto& face : _faces) {
        // Members are destroyed only after this body, which would be after TTF_Quit, so the fonts
        // are closed here.
        face.sizes.clear();
    }
    if (_ttfStarted) {
        TTF_Quit();
    }
}

std::optional<std::filesystem::path> FontLibrary::FindFontFile(bool bold) {
    std::error_code error;
    // A variable that is empty or does not name a regular file is passed over for the system font.
    if (const char* named = std::getenv(bold ? "TALLYWORKS_FONT_BOLD" : "TALLYWORKS_FONT");
        named != nullptr && *named != '\0' && std::filesystem::is_regular_file(named, error)) {
        return std::filesystem::path(named);
    }
    const std::filesystem::path system = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(system, error)) {
        return system;
    }
    return std::nullopt;
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
    Face& face = _faces[bold ? 1 : 0];
    if (!_ttfStarted || !face.file || pixelSize <= 0) {
        return nullptr;
    }
    // Serves as a clock: the size with the smallest lastUsed is the one closed when the face is
    // full.
    ++_uses;
    if (const auto found = face.sizes.find(pixelSize); found != face.sizes.end()) {
        found->second.lastUsed = _uses;
        return found->second.font.get();
    }
    if (face.sizes.size() >= kOpenSizes) {
        face.sizes.erase(
            std::min_element(face.sizes.begin(), face.sizes.end(), [](const auto& p, const auto& q) {
                return p.second.lastUsed < q.second.lastUsed;
            }));
    }
    FontPtr font(TTF_OpenFont(face.file->c_str(), pixelSize));
    if (!font && !face.warned) {
        face.warned = true;
        LogMessage(LogSeverity::Error, "cannot open font " + face.file->string() + ": " + TTF_GetError());
    }
    TTF_Font* raw = font.get();
    // A failed open is stored too, as a null font, so that size is not tried again until its entry
    // is evicted.
    face.sizes.emplace(pixelSize, OpenSize{std::move(font), _uses});
    return raw;
}

} // namespace engine::render
