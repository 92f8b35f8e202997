#pragma once
// The keyboard of a desktop player: each key taps an on-screen control, so a key does
// exactly what a tap there does. Escape is the back key and F11 full screen besides.

#include <string>
#include <utility>
#include <vector>

/// Key name ("Ctrl+" when held) → the controls it taps, the first one on screen.
inline std::vector<std::pair<std::string, std::vector<std::string>>> keyControls() {
    const std::vector<std::string> confirm = {"win-ok", "newgame-yes", "quit-yes"};
    return {
        {"Ctrl+Z", {"undo"}},      {"U", {"undo"}},      {"H", {"hint"}},
        {"N", {"newgame"}},        {"Ctrl+Y", {"redo"}}, {"Ctrl+Shift+Z", {"redo"}},
        {"D", {"deck"}},           {"Space", {"deck"}},  {"Return", confirm},
        {"Keypad Enter", confirm},
    };
}
