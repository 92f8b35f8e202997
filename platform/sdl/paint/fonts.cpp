/*
 * Locates the two DejaVu Sans files and opens them with SDL_ttf, one font per pixel size and
 * weight. load must succeed before get is called, since it stores the paths and starts SDL_ttf.
 * The fonts handed out stay owned by Fonts and close with it.
 */
#include "platform/sdl/paint/fonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace engine::sdl {

namespace {

/// The file of a DejaVu Sans face: at its usual place, else wherever fontconfig knows
/// it (asking fontconfig costs a good part of the start-up, so only when needed).
std::string findFace(const char* pattern, const char* fileName) {
    std::string standard = std::string("/usr/share/fonts/truetype/dejavu/") + fileName;
    if (std::filesystem::exists(standard)) return standard;
    std::string found;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
        FcConfigSubstitute(config, want, FcMatchPattern);
        FcDefaultSubstitute(want);
        FcResult result;
        if (FcPattern* match = FcFontMatch(config, want, &result)) {
            FcChar8* file = nullptr;
            // fontconfig answers with some font for any pattern: take only DejaVu's own.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                std::filesystem::path(reinterpret_cast<char*>(file)).filename() == fileName)
                found = reinterpret_cast<char*>(file);
            // The file name belongs to the match, so it is copied into found before this.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(want);
        FcConfigDestroy(config);
    }
    return found;
}

} // namespace

std::string fontFile(bool bold) {
    return bold ? findFace("DejaVu Sans:style=Bold", "DejaVuSans-Bold.ttf")
                : findFace("DejaVu Sans:style=Book", "DejaVuSans.ttf");
}

bool Fonts::load(std::string& error) {
    regularPath_ = fontFile(false);
    boldPath_ = fontFile(true);
    if (regularPath_.empty() || boldPath_.empty()) {
        error = "the font DejaVu Sans (DejaVuSans.ttf and DejaVuSans-Bold.ttf) is not installed; "
                "install the package fonts-dejavu-core";
        return false;
    }
    // A second load does not start SDL_ttf again: TTF_Init counts its calls, and the destructor
    // calls TTF_Quit only once.
    if (!ttfStarted_ && TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    return true;
}

// The fonts close before TTF_Quit, which shuts down the FreeType library they use. Entries whose
// opening failed are null and skipped.
Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* Fonts::get(int pixelSize, bool bold) {
    auto key = std::pair{pixelSize, bold};
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    // A null from a failed opening is stored as well, so that size and weight are not tried again.
    open_[key] = font;
    return font;
}

} // namespace engine::sdl
