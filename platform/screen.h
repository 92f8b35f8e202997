#pragma once
// The screen the game runs on: simulated in headless mode, the window's otherwise.

#include "platform/math.h"

#include <string>

namespace engine {

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    Rect safeArea{0, 0, 1080, 1920};
    Orientation orientation = Orientation::Portrait;

    /// A screen of that size: portrait when taller than wide, safe area the whole screen.
    static Screen ofSize(int w, int h, float dpi = 420);
};

/// Reads "WxH", each side a whole number from 1 to 16384.
bool parseScreenSize(const std::string& text, int& w, int& h);

} // namespace engine
