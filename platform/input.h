#pragma once
// Keys and pointer settings that the screens read each frame.

namespace engine {

class Input {
  public:
    /// The back key (Escape, or a phone's back button) goes down in the next frame.
    void pressBack() { backPending_ = true; }
    /// True during the frame in which the back key went down.
    bool backKeyDown() const { return backThisFrame_; }
    void setMultiTouch(bool on) { multiTouch_ = on; }
    bool multiTouch() const { return multiTouch_; }

    /// Step 2 of the frame: the pending key press becomes this frame's.
    void beginFrame() {
        backThisFrame_ = backPending_;
        backPending_ = false;
    }

  private:
    bool backPending_ = false;
    bool backThisFrame_ = false;
    bool multiTouch_ = true;
};

} // namespace engine
