#pragma once
// Sound on WebAudio. A browser lets a page sound only after the player's first tap or
// key: until then clips are dropped, as a window with no audio device drops them. The
// game's sounds are made beforehand, one at a time while the page is idle, so that the
// first tap does not wait for them.

#include "platform/audio.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::web {

/// Also records the clips started, as headless mode does, once the text protocol is in
/// use (its state lists them).
class WebAudio : public RecordingAudio {
  public:
    explicit WebAudio(SoundSet sounds) : sounds_(std::move(sounds)) {}
    /// Starts making the sounds, one a task.
    void prepare();
    /// The player touched the page: the page may sound from now on.
    void unlock();
    void play(const std::string& source, const AudioClip& clip) override;
    /// From now on the clips started are recorded.
    void record() { recording_ = true; }

  private:
    SoundSet sounds_;
    std::size_t made_ = 0;
    bool unlocked_ = false;
    bool recording_ = false;
};

} // namespace engine::web
