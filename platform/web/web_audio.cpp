/*
 * Makes the game's sounds in a chain of zero-delay timer tasks and hands their samples to the
 * page, which later plays them by name. Making them does not depend on unlock(), but play()
 * reaches the page only after unlock() has succeeded.
 */
#include "platform/web/web_audio.h"

#include <emscripten.h>

namespace engine::web {

namespace {
// clang-format off
EM_JS(int, js_audio_unlock, (), { return Pyr.audioUnlock(); });
EM_JS(void, js_audio_context, (), { Pyr.audioContext(); });
// HEAP16 is indexed in 16-bit units, hence the halved address, and a frame is two samples: address
// 1000 with 3 frames gives elements 500 up to 506. The subarray is a view of the program's memory,
// not a copy.
EM_JS(void, js_audio_add, (const char* name, const int16_t* samples, int frames, int rate), {
    Pyr.audioAdd(UTF8ToString(name), HEAP16.subarray(samples >> 1, (samples >> 1) + 2 * frames),
                 rate);
});
EM_JS(void, js_audio_play, (const char* source, const char* name), {
    Pyr.audioPlay(UTF8ToString(source), UTF8ToString(name));
});
// A task of its own, after what the page does now (emscripten_async_call would bring
// the whole of emscripten's browser library into the page for this).
using Task = void (*)(void*);
EM_JS(void, js_later, (Task task, void* arg), {
    setTimeout(() => wasmTable.get(task)(arg), 0);
});
// clang-format on
} // namespace

void WebAudio::prepare() {
    // Queued ahead of the first sound, and not again once made_ has moved on.
    if (made_ == 0) js_later([](void*) { js_audio_context(); }, nullptr);
    // The task holds a bare pointer to this object, which must outlive the chain.
    js_later(
        [](void* self) {
            auto& audio = *static_cast<WebAudio*>(self);
            const SoundSet& sounds = audio.sounds_;
            if (audio.made_ == sounds.names.size()) return;
            // Counted before the sound is made, so one that yields no samples is passed over and
            // the chain goes on.
            const std::string& name = sounds.names[audio.made_++];
            std::vector<int16_t> samples = sounds.make(name);
            if (!samples.empty())
                js_audio_add(name.c_str(), samples.data(), static_cast<int>(samples.size() / 2),
                             sounds.sampleRate);
            audio.prepare();
        },
        this);
}

void WebAudio::unlock() {
    // Tried again at each call until the page reports success.
    if (!unlocked_) unlocked_ = js_audio_unlock();
}

void WebAudio::play(const std::string& source, const AudioClip& clip) {
    if (recording_) RecordingAudio::play(source, clip);
    if (unlocked_ && !clip.empty()) js_audio_play(source.c_str(), clip.sound.c_str());
}

} // namespace engine::web
