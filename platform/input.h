#pragma once
// Keys and pointer settings that the screens read each frame.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Input {
  public:
    /// The back key (Escape, or a phone's back button) goes down in the next frame.
    void pressBack() { backPending_ = true; }
    /// True during the frame in which the back key went down.
    bool backKeyDown() const { return backThisFrame_; }
    /// A key that the game reads itself (the keyboard focus's: "Tab", "Shift+Tab",
    /// "Left", "Return", ...) goes down in the next frame.
    void pressKey(std::string name) { keysPending_.push_back(std::move(name)); }
    /// The keys that went down for this frame, in order.
    const std::vector<std::string>& keysDown() const { return keysThisFrame_; }
    void setMultiTouch(bool on) { multiTouch_ = on; }
    bool multiTouch() const { return multiTouch_; }

    /// Step 2 of the frame: the pending back key becomes this frame's, unless something
    /// above the game (a full-screen ad) took it, and so do the other keys pressed.
    void beginFrame(const std::function<bool()>& takenAbove = {}) {
        backThisFrame_ = backPending_ && !(takenAbove && takenAbove());
        backPending_ = false;
        keysThisFrame_.clear();
        keysThisFrame_.swap(keysPending_);
    }

  private:
    bool backPending_ = false;
    bool backThisFrame_ = false;
    std::vector<std::string> keysPending_, keysThisFrame_;
    bool multiTouch_ = true;
};

} // namespace engine
