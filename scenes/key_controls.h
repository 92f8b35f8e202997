#pragma once
// The keyboard of a desktop player: each key taps an on-screen control, so a key does
// exactly what a tap there does. Escape is the back key and F11 full screen besides.
// The keys of the keyboard focus (scenes/keyboard_focus.h) are the game's to read.

#include <string>
#include <utility>
#include <vector>

/// Key name ("Ctrl+" when held) → the controls it taps, the first one on screen.
inline std::vector<std::pair<std::string, std::vector<std::string>>> keyControls() {
    return {
        {"Ctrl+Z", {"undo"}},       {"U", {"undo"}}, {"H", {"hint"}},
        {"N", {"newgame"}},         {"D", {"deck"}}, {"Ctrl+Y", {"redo"}},
        {"Ctrl+Shift+Z", {"redo"}},
    };
}

/// Tab and Shift+Tab move the focus over the controls, the arrows over the cards in
/// play; Return or Space taps what has the focus (with none: Return says yes to the
/// dialog on screen, Space taps the deck).
inline std::vector<std::string> focusKeys() {
    return {"Tab", "Shift+Tab", "Left", "Right", "Up", "Down", "Return", "Keypad Enter", "Space"};
}
