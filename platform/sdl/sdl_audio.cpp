/*
 * Plays named clips by mixing 16-bit stereo samples in a callback that runs on SDL's audio thread.
 * Playing a clip finds or makes its samples, opens a device if none is open and puts a voice under
 * the clip's source; the callback then moves that voice forward until its samples run out. Both
 * threads use the voice map, so it is changed under the device lock while a device is open.
 */
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cstring>

namespace engine::sdl {

namespace {
/// Quiet milliseconds after which the device is closed.
constexpr Uint64 kRestAfterMs = 5000;
} // namespace

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::start() {
    if (started_) return;
    started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started_) SDL_Log("no sound: %s", SDL_GetError());
}

bool SdlAudio::openDevice() {
    // The sounds' own format; SDL converts to the device's.
    SDL_AudioSpec want{};
    want.freq = sounds_.sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::mix;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        SDL_Log("no sound: %s", SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

double SdlAudio::secondsUntilRest() const {
    if (!device_) return -1;
    Uint64 quiet = SDL_GetTicks64() - lastPlayed_;
    // After 2000 quiet milliseconds this gives 3.0.
    return quiet >= kRestAfterMs ? 0 : static_cast<double>(kRestAfterMs - quiet) / 1000;
}

void SdlAudio::rest() {
    if (!device_ || SDL_GetTicks64() - lastPlayed_ < kRestAfterMs) return;
    // The quiet time counts from a clip's start, so a long one may still be sounding; a voice with
    // samples left keeps the device open.
    SDL_LockAudioDevice(device_);
    bool playing = false;
    for (auto& [source, voice] : voices_)
        playing = playing || voice.samples;
    SDL_UnlockAudioDevice(device_);
    if (playing) return;
    // Once closed, the device no longer calls mix, so the voices can be cleared without the lock.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    voices_.clear();
}

const std::vector<int16_t>* SdlAudio::made(const std::string& sound) {
    auto it = made_.find(sound);
    if (it == made_.end()) {
        bool known =
            std::find(sounds_.names.begin(), sounds_.names.end(), sound) != sounds_.names.end();
        // An unknown name is kept as an empty vector, so it is searched for only once. Later
        // insertions do not move a map's elements, so voices can hold pointers to them.
        it = made_.emplace(sound, known ? sounds_.make(sound) : std::vector<int16_t>()).first;
    }
    return it->second.empty() ? nullptr : &it->second;
}

void SdlAudio::play(const std::string& source, const AudioClip& clip) {
    if (!started_) return;
    const std::vector<int16_t>* samples = made(clip.sound);
    if (!samples) return;
    if (!device_ && !openDevice()) {
        // No device at all: the game stays silent rather than asking at every clip.
        if (!everOpened_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            started_ = false;
        }
        return;
    }
    everOpened_ = true;
    lastPlayed_ = SDL_GetTicks64();
    SDL_LockAudioDevice(device_);
    voices_[source] = Voice{samples, 0};
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::mix(void* self, Uint8* stream, int length) {
    auto& voices = static_cast<SdlAudio*>(self)->voices_;
    auto* out = reinterpret_cast<int16_t*>(stream);
    size_t count = static_cast<size_t>(length) / sizeof(int16_t);
    std::memset(stream, 0, static_cast<size_t>(length));
    for (auto& [source, voice] : voices) {
        if (!voice.samples) continue;
        // With 2048 samples asked for and 500 left, n is 500 and the rest of the buffer stays
        // silent.
        size_t n = std::min(count, voice.samples->size() - voice.next);
        const int16_t* in = voice.samples->data() + voice.next;
        // The sum is made in int and clamped: 30000 + 10000 gives 32767 instead of wrapping to a
        // negative sample.
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<int16_t>(std::clamp(out[i] + in[i], -32768, 32767));
        voice.next += n;
        if (voice.next >= voice.samples->size()) voice.samples = nullptr;
    }
}

} // namespace engine::sdl
