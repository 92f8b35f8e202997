// Sound: one voice a source, a new clip cutting off the one it plays.
Object.assign(Pyr, {
  audio: null,
  sounds: {},
  voices: {},
  samples: {}, // the sounds made before the audio context may start
  audioUnlock() {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    try {
      Pyr.audio = new Context();
      Pyr.audio.resume();
    } catch (e) {
      console.warn('pyramid: no sound:', e);
      return 0;
    }
    for (const name in Pyr.samples) Pyr.audioBuffer(name);
    return 1;
  },
  // A sound's samples (16-bit stereo, interleaved), kept as the two channels.
  audioAdd(name, samples, rate) {
    const frames = samples.length / 2;
    const left = new Float32Array(frames), right = new Float32Array(frames);
    for (let i = 0; i < frames; i++) {
      left[i] = samples[2 * i] / 32768;
      right[i] = samples[2 * i + 1] / 32768;
    }
    Pyr.samples[name] = {left, right, rate};
    if (Pyr.audio) Pyr.audioBuffer(name);
  },
  audioBuffer(name) {
    const {left, right, rate} = Pyr.samples[name];
    const buffer = Pyr.audio.createBuffer(2, left.length, rate);
    buffer.copyToChannel(left, 0);
    buffer.copyToChannel(right, 1);
    Pyr.sounds[name] = buffer;
  },
  audioPlay(source, name) {
    const buffer = Pyr.sounds[name];
    if (!buffer) return;
    if (Pyr.voices[source]) Pyr.voices[source].stop();
    const voice = Pyr.audio.createBufferSource();
    voice.buffer = buffer;
    voice.connect(Pyr.audio.destination);
    voice.onended = () => { if (Pyr.voices[source] === voice) delete Pyr.voices[source]; };
    voice.start();
    Pyr.voices[source] = voice;
  },
});
