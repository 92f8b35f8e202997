/*
 * Renders a label through SDL_ttf, after widening the wrap width to the widest word it can
 * measure.
 */
#include "platform/sdl/paint/text_layout.h"

#include <algorithm>

namespace engine::sdl {

int wrapWidth(TTF_Font* font, const std::string& text, int boxWidth) {
    // Zero tells SDL_ttf to break lines at newlines only.
    if (boxWidth <= 0) return 0;
    int widest = boxWidth;
    size_t start = 0;
    // In a box of 20 pixels, words 15 and 32 pixels wide take widest from 20 to 32. Two separators
    // in a row leave an empty piece, which is skipped; a word that cannot be measured changes
    // nothing.
    while (start < text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        int w = 0;
        if (end > start &&
            TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, nullptr) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    return widest;
}

SurfacePtr renderTextPixels(TTF_Font* font, const std::string& text, TextAlign align,
                            int boxWidth) {
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    return SurfacePtr(
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(wrapWidth(font, text, boxWidth))));
}

} // namespace engine::sdl
