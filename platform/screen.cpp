/*
 * Derives a whole Screen from its size; a square one, such as 500 x 500, counts as portrait.
 */
#include "platform/screen.h"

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

} // namespace engine
