// Sound: one voice a source, a new clip cutting off the one it plays.
Object.assign(Pyr, {
  audio: null,
  sounds: {},
  voices: {},
  samples: {}, // the sounds made before the audio context may start
  // The audio context is made while the page is idle after its first frame (starting
  // one takes a long task): the first tap only resumes it. Null where there is none.
  audioContext() {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (Pyr.audio || !Context) return Pyr.audio;
    try {
      Pyr.audio = new Context();
    } catch (e) {
      console.warn('pyramid: no sound:', e);
    }
    return Pyr.audio;
  },
  audioUnlock() {
    if (!Pyr.audioContext()) return 0;
    Pyr.audio.resume();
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
  },
  // A sound's buffer, made when it first plays.
  audioBuffer(name) {
    if (Pyr.sounds[name] || !Pyr.samples[name]) return Pyr.sounds[name];
    const {left, right, rate} = Pyr.samples[name];
    const buffer = Pyr.audio.createBuffer(2, left.length, rate);
    buffer.copyToChannel(left, 0);
    buffer.copyToChannel(right, 1);
    return Pyr.sounds[name] = buffer;
  },
  audioPlay(source, name) {
    const buffer = Pyr.audioBuffer(name);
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
