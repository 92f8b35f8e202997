#pragma once
// Sound through SDL's audio device: the game's synthesized sounds mixed by a small
// mixer, one voice per source (a source's new clip cuts off its last one).
//
// The sounds are synthesized on a worker thread from the start, and the device opens
// once the first frame is on the screen (`start`): neither delays the first frame.
// Clips played before both are ready are not heard.

#include "platform/audio.h"

#include <SDL.h>

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace engine::sdl {

class SdlAudio : public AudioOutput {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Opens the audio device; without one the game stays silent (the reason is logged).
    void start();
    void play(const std::string& source, const AudioClip& clip) override;

  private:
    using Sounds = std::map<std::string, std::vector<int16_t>, std::less<>>;
    struct Voice {
        const std::vector<int16_t>* samples = nullptr;
        size_t next = 0; ///< the next sample to play
    };
    static void mix(void* self, Uint8* stream, int length);

    std::future<Sounds> synthesis_;
    Sounds sounds_;
    SDL_AudioDeviceID device_ = 0;
    /// Shared with the device's thread, under SDL_LockAudioDevice.
    std::map<std::string, Voice> voices_;
};

/// Plays nothing: the output of tests and of a window without sound.
class SilentAudio : public AudioOutput {
  public:
    void play(const std::string&, const AudioClip&) override {}
};

} // namespace engine::sdl
