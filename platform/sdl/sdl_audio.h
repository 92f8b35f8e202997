#pragma once
// Sound through SDL's audio device: the game's synthesized sounds mixed by a small
// mixer, one voice per source (a source's new clip cuts off its last one).
//
// Nothing of it delays the first frame: SDL's audio starts once the first frame is on
// the screen (`start`); clips played before are not heard. The device opens for the
// first clip, and each sound is synthesized when it is first played (a few
// milliseconds at most) and kept: a sound never played takes no memory. A device wakes
// its thread dozens of times a second even in silence, so after a few quiet seconds it
// is closed (`rest`) and opened again by the next clip.

#include "platform/audio.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine::sdl {

class SdlAudio : public AudioOutput {
  public:
    explicit SdlAudio(SoundSet sounds) : sounds_(std::move(sounds)) {}
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Starts SDL's audio; without it the game stays silent (the reason is logged).
    void start();
    /// Closes the device when nothing has played for a while.
    void rest();
    /// Seconds until `rest` can close the open device, or a negative number when it is
    /// closed: a window waiting for input wakes then to close it.
    double secondsUntilRest() const;
    void play(const std::string& source, const AudioClip& clip) override;

  private:
    using Sounds = std::map<std::string, std::vector<int16_t>, std::less<>>;
    struct Voice {
        const std::vector<int16_t>* samples = nullptr;
        size_t next = 0; ///< the next sample to play
    };
    bool openDevice();
    /// The sound's samples, synthesized on first use; null for an unknown or empty one.
    const std::vector<int16_t>* made(const std::string& sound);
    static void mix(void* self, Uint8* stream, int length);

    SoundSet sounds_;
    Sounds made_;
    bool started_ = false;
    bool everOpened_ = false;
    SDL_AudioDeviceID device_ = 0;
    Uint64 lastPlayed_ = 0; ///< SDL_GetTicks64 of the last clip started
    /// Shared with the device's thread, under SDL_LockAudioDevice.
    std::map<std::string, Voice> voices_;
};

/// Plays nothing: the output of tests and of a window without sound.
class SilentAudio : public AudioOutput {
  public:
    void play(const std::string&, const AudioClip&) override {}
};

} // namespace engine::sdl
