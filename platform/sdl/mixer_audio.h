#pragma once
// Sound through SDL_mixer: the game's synthesized sounds, one mixer channel per source.

#include "platform/audio.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdl {

class MixerAudio : public AudioOutput {
  public:
    /// Opens the audio device and makes the sounds; without a device the game runs
    /// silent (the reason is in `problem`).
    static std::unique_ptr<AudioOutput> open(std::string& problem);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void play(const std::string& source, const AudioClip& clip) override;

  private:
    MixerAudio() = default;
    int channelOf(const std::string& source);

    struct Sound {
        std::vector<uint8_t> samples; ///< the chunk plays from here: kept alive with it
        Mix_Chunk* chunk = nullptr;
    };
    std::map<std::string, Sound> sounds_;
    std::map<std::string, int> channels_;
};

/// Plays nothing: the output when no audio device opens.
class SilentAudio : public AudioOutput {
  public:
    void play(const std::string&, const AudioClip&) override {}
};

} // namespace engine::sdl
