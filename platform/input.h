#pragma once
// Keys and pointer settings that the screens read each frame.

#include <functional>

namespace engine {

class Input {
  public:
    /// The back key (Escape, or a phone's back button) goes down in the next frame.
    void pressBack() { backPending_ = true; }
    /// True during the frame in which the back key went down.
    bool backKeyDown() const { return backThisFrame_; }
    void setMultiTouch(bool on) { multiTouch_ = on; }
    bool multiTouch() const { return multiTouch_; }

    /// Step 2 of the frame: the pending key press becomes this frame's, unless
    /// something above the game (a full-screen ad) took it.
    void beginFrame(const std::function<bool()>& takenAbove = {}) {
        backThisFrame_ = backPending_ && !(takenAbove && takenAbove());
        backPending_ = false;
    }

  private:
    bool backPending_ = false;
    bool backThisFrame_ = false;
    bool multiTouch_ = true;
};

} // namespace engine
