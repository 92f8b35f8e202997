/*
 * Plays synthesized sounds through SDL_mixer, or hands out a silent output when the device cannot
 * be opened. Opening converts each named sound once to the format the device really got, so
 * playing only looks up a chunk and a channel. Each source keeps its own channel, so different
 * sources can overlap.
 */
#include "platform/sdl/mixer_audio.h"

#include "art/sounds.h"
#include "art/sprite_names.h"

#include <SDL.h>

#include <cstring>

namespace engine::sdl {

namespace {

/// The sound in the format the device plays; empty if SDL cannot convert it.
std::vector<uint8_t> toDeviceFormat(const std::vector<int16_t>& samples, int freq, Uint16 format,
                                    int channels) {
    std::vector<uint8_t> bytes(samples.size() * sizeof(int16_t));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    SDL_AudioCVT cvt;
    int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, art::kSampleRate, format,
                                 static_cast<Uint8>(channels), freq);
    if (need < 0) return {};
    if (need == 0) return bytes;
    // SDL converts in place, so the buffer must first grow to len_mult times the input; len_cvt
    // then gives the length actually used.
    cvt.len = static_cast<int>(bytes.size());
    bytes.resize(bytes.size() * static_cast<size_t>(cvt.len_mult));
    cvt.buf = bytes.data();
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    bytes.resize(static_cast<size_t>(cvt.len_cvt));
    return bytes;
}

} // namespace

std::unique_ptr<AudioOutput> MixerAudio::open(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(art::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        problem = std::string("no sound: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudio>();
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    for (const char* name : sound::kNames) {
        Sound& s = audio->sounds_[name];
        s.samples = toDeviceFormat(art::synthesizeSound(name), freq, format, channels);
        // The chunk points into these samples without copying them, so the vector must stay
        // unchanged while the chunk lives.
        if (!s.samples.empty())
            s.chunk = Mix_QuickLoad_RAW(s.samples.data(), static_cast<Uint32>(s.samples.size()));
    }
    return audio;
}

MixerAudio::~MixerAudio() {
    // Playback stops first, as the mixer may still be reading the chunks and their samples.
    Mix_HaltChannel(-1);
    for (auto& [name, s] : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::channelOf(const std::string& source) {
    auto it = channels_.find(source);
    if (it != channels_.end()) return it->second;
    // Channels are numbered from 0 in order of first use; with 8 allocated, the ninth source gets
    // 8 and grows the pool to 9.
    int channel = static_cast<int>(channels_.size());
    if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(channel + 1);
    channels_[source] = channel;
    return channel;
}

void MixerAudio::play(const std::string& source, const AudioClip& clip) {
    auto it = sounds_.find(clip.sound);
    if (it == sounds_.end() || !it->second.chunk) return;
    // Playing on the source's own channel cuts off what it played before.
    Mix_PlayChannel(channelOf(source), it->second.chunk, 0);
}

} // namespace engine::sdl
