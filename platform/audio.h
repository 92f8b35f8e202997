#pragma once
// Sound: clips, the sources that play them, and the output the backend provides.

#include "platform/node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A sound the game can play. `sound` names the sample the output plays; `id` is the
/// clip's slot number that the game reports (a table sound id, for example).
struct AudioClip {
    std::string sound;
    int id = 0;
    bool empty() const { return sound.empty(); }
};

/// The game's sounds as a backend is handed them: their names, and how each is made (16-bit
/// stereo samples, left and right interleaved, at `sampleRate`; none for an unknown name).
struct SoundSet {
    std::vector<std::string> names;
    std::function<std::vector<int16_t>(const std::string& name)> make;
    int sampleRate = 44100;
};

/// Where sources send their clips: the window plays them, headless mode records them.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    /// Starts `clip` on `source`, cutting off what that source was playing.
    virtual void play(const std::string& source, const AudioClip& clip) = 0;
};

/// Remembers every clip started, in order.
class RecordingAudio : public AudioOutput {
  public:
    struct Played {
        std::string source;
        AudioClip clip;
    };
    void play(const std::string& source, const AudioClip& clip) override {
        played_.push_back({source, clip});
    }
    /// The clips started since the last call.
    std::vector<Played> take() { return std::exchange(played_, {}); }
    const std::vector<Played>& played() const { return played_; }

  private:
    std::vector<Played> played_;
};

/// Plays one clip at a time: a new clip cuts off the one playing.
class AudioSource : public ComponentOf<AudioSource> {
  public:
    AudioSource() = default;
    explicit AudioSource(std::string name) : name(std::move(name)) {}
    std::string name;
    AudioClip clip;
    void play();
};

} // namespace engine
