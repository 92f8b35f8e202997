/*
 * Builds a screen description from a pixel size, and reads such a size from text.
 */
#include "platform/screen.h"

#include "platform/parse_number.h"

namespace engine {

Screen Screen::ofSize(int w, int h, float dpi) {
    Screen s;
    s.width = w;
    s.height = h;
    s.dpi = dpi;
    s.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    s.orientation = h >= w ? Orientation::Portrait : Orientation::LandscapeLeft;
    return s;
}

bool parseScreenSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    // The width is read first, so w may already have changed when the height makes the result
    // false.
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}

} // namespace engine
