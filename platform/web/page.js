// The page's side of the browser backend (included before the program): the Canvas2D
// contexts and textures the C++ side paints by number, the labels, the drawing of a
// frame's quads, WebAudio, and the events that become the game's input.
var Pyr = {
  objects: [null], // contexts by number; 0 is none
  free: [],
  font: '"Pyramid Sans", "DejaVu Sans", sans-serif',

  keep(o) {
    const id = Pyr.free.length ? Pyr.free.pop() : Pyr.objects.length;
    Pyr.objects[id] = o;
    return id;
  },
  release(id) { Pyr.objects[id] = null; Pyr.free.push(id); },
  ctx(id) { return Pyr.objects[id]; },
  css(r, g, b, a) {
    const byte = v => Math.round(Math.min(1, Math.max(0, v)) * 255);
    return `rgba(${byte(r)},${byte(g)},${byte(b)},${Math.min(1, Math.max(0, a))})`;
  },
  fontOf(size, bold) { return `${bold ? 'bold ' : ''}${size}px ${Pyr.font}`; },

  // A texture: an offscreen canvas and its context, with a version that tells a tinted
  // copy when it is stale.
  newTexture(w, h) {
    const canvas = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(w, h)
                                                          : document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const ctx = canvas.getContext('2d');
    ctx.version = 0;
    ctx.texts = [];
    return Pyr.keep(ctx);
  },
  clearTexture(id) {
    const ctx = Pyr.ctx(id);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
    ctx.version++;
  },

  // Paths. Text outlines are kept beside the path, with the transform they were added at.
  beginPath(c) { const ctx = Pyr.ctx(c); ctx.beginPath(); ctx.texts = []; },
  setGradient(c, kind, g, stops) {
    const ctx = Pyr.ctx(c);
    const grad = kind === 0 ? ctx.createLinearGradient(g[0], g[1], g[2], g[3])
                            : ctx.createRadialGradient(g[0], g[1], g[2], g[3], g[4], g[5]);
    for (let i = 0; i < stops.length; i += 5)
      grad.addColorStop(Math.min(1, Math.max(0, stops[i])),
                        Pyr.css(stops[i + 1], stops[i + 2], stops[i + 3], stops[i + 4]));
    ctx.fillStyle = ctx.strokeStyle = grad;
  },
  clip(c) { Pyr.ctx(c).clip(); Pyr.beginPath(c); },
  paint(c) {
    // The whole clip: the canvas's corners brought back into the current units.
    const ctx = Pyr.ctx(c);
    const m = ctx.getTransform().inverse();
    const w = ctx.canvas.width, h = ctx.canvas.height;
    const p = new Path2D();
    [[0, 0], [w, 0], [w, h], [0, h]].forEach(([x, y], i) => {
      const q = m.transformPoint({x, y});
      i ? p.lineTo(q.x, q.y) : p.moveTo(q.x, q.y);
    });
    p.closePath();
    ctx.fill(p);
  },
  eachText(ctx, draw) {
    for (const t of ctx.texts) {
      ctx.save();
      ctx.setTransform(t.m);
      ctx.font = t.font;
      draw(t);
      ctx.restore();
    }
  },
  fill(c, keep) {
    const ctx = Pyr.ctx(c);
    ctx.fill();
    Pyr.eachText(ctx, t => ctx.fillText(t.text, t.x, t.y));
    if (!keep) Pyr.beginPath(c);
  },
  stroke(c, width, keep) {
    const ctx = Pyr.ctx(c);
    ctx.lineWidth = width;
    ctx.lineJoin = 'round';
    ctx.lineCap = 'round';
    ctx.stroke();
    Pyr.eachText(ctx, t => { ctx.lineWidth = width; ctx.strokeText(t.text, t.x, t.y); });
    if (!keep) Pyr.beginPath(c);
  },
  // The ink box, as cairo's text extents give it: where the letters' pixels go.
  inkExtents(c, text, size, bold) {
    const ctx = Pyr.ctx(c);
    ctx.font = Pyr.fontOf(size, bold);
    const m = ctx.measureText(text);
    return {left: -m.actualBoundingBoxLeft, width: m.actualBoundingBoxLeft + m.actualBoundingBoxRight};
  },
  text(c, text, x, y, size, bold, align, asPath) {
    const ctx = Pyr.ctx(c);
    const ink = Pyr.inkExtents(c, text, size, bold);
    let start = x - ink.left;
    if (align === 1) start -= ink.width / 2;
    if (align === 2) start -= ink.width;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    if (asPath) {
      ctx.texts.push({text, x: start, y, font: ctx.font, m: ctx.getTransform()});
    } else {
      ctx.fillText(text, start, y);
    }
  },

  // A label in white, lines broken between words to fit `box` pixels (0: no box), as
  // the window's SDL_ttf renders them. Returns the texture; its size via `out`.
  label(text, size, bold, align, box, out) {
    const probe = Pyr.ctx(Pyr.probe || (Pyr.probe = Pyr.newTexture(1, 1)));
    probe.font = Pyr.fontOf(size, bold);
    const width = s => probe.measureText(s).width;
    const lines = [];
    for (const para of text.split('\n')) {
      if (!box) { lines.push(para); continue; }
      const words = para.split(' ');
      const wrap = Math.max(box, ...words.map(width));
      let line = '';
      for (const w of words) {
        const next = line ? line + ' ' + w : w;
        if (line && width(next) > wrap) { lines.push(line); line = w; } else line = next;
      }
      lines.push(line);
    }
    const skip = Math.ceil(size * 1.164), ascent = size * 0.928; // DejaVu's line metrics
    const w = Math.max(1, Math.ceil(Math.max(...lines.map(width))));
    const h = Math.max(1, skip * lines.length);
    const id = Pyr.newTexture(w, h);
    const ctx = Pyr.ctx(id);
    ctx.font = Pyr.fontOf(size, bold);
    ctx.fillStyle = '#fff';
    ctx.textBaseline = 'alphabetic';
    lines.forEach((line, i) => {
      const lw = width(line);
      const x = align === 0 ? 0 : align === 2 ? w - lw : (w - lw) / 2;
      ctx.fillText(line, x, i * skip + ascent);
    });
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    return id;
  },

  // The frame on the page's canvas, in device pixels; `dpr` device pixels a point.
  screen: null,
  dpr: 1,
  beginArea(x, y, w, h) {
    const ctx = Pyr.screen, s = Pyr.dpr;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(x * s, y * s, w * s, h * s);
    ctx.clip();
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(x * s, y * s, w * s, h * s);
  },
  endArea() { Pyr.screen.restore(); },
  // A texture tinted by a colour other than white: a copy kept until it is repainted.
  tinted(tex, r, g, b) {
    const key = `${r},${g},${b}`;
    if (tex.tint && tex.tint.key === key && tex.tint.version === tex.version) return tex.tint.canvas;
    const src = tex.canvas;
    const copy = new OffscreenCanvas(src.width, src.height);
    const cc = copy.getContext('2d');
    cc.drawImage(src, 0, 0);
    cc.globalCompositeOperation = 'multiply';
    cc.fillStyle = `rgb(${r},${g},${b})`;
    cc.fillRect(0, 0, src.width, src.height);
    cc.globalCompositeOperation = 'destination-in';
    cc.drawImage(src, 0, 0);
    tex.tint = {key, version: tex.version, canvas: copy};
    return copy;
  },
  drawQuad(id, x0, y0, x1, y1, x3, y3, r, g, b, a, copied) {
    const ctx = Pyr.screen, s = Pyr.dpr, tex = Pyr.ctx(id);
    const img = r === 255 && g === 255 && b === 255 ? tex.canvas : Pyr.tinted(tex, r, g, b);
    const w = img.width, h = img.height;
    ctx.globalAlpha = a / 255;
    if (copied) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(img, Math.round(x0 * s), Math.round(y0 * s));
      return;
    }
    // The texture spans the quad: its top edge to the top right corner, its left edge
    // to the bottom left one.
    ctx.setTransform(s * (x1 - x0) / w, s * (y1 - y0) / w, s * (x3 - x0) / h, s * (y3 - y0) / h,
                     s * x0, s * y0);
    ctx.drawImage(img, 0, 0);
  },
};

// Sound: one voice a source, a new clip cutting off the one it plays.
Object.assign(Pyr, {
  audio: null,
  sounds: {},
  voices: {},
  audioStart() {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    try {
      Pyr.audio = Pyr.audio || new Context();
      Pyr.audio.resume();
      return 1;
    } catch (e) {
      console.warn('pyramid: no sound:', e);
      return 0;
    }
  },
  audioAdd(name, samples, rate) {
    const frames = samples.length / 2;
    const buffer = Pyr.audio.createBuffer(2, frames, rate);
    const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    for (let i = 0; i < frames; i++) {
      left[i] = samples[2 * i] / 32768;
      right[i] = samples[2 * i + 1] / 32768;
    }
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

// The loop and the page's events.
Object.assign(Pyr, {
  canvas: null,
  pending: null, // {kind: 'frame' | 'timer', handle}
  animationFrames: 0, // counted for the benchmark of an idle table
  screenWidth() { return Math.max(1, Math.floor(Pyr.canvas.clientWidth)); },
  screenHeight() { return Math.max(1, Math.floor(Pyr.canvas.clientHeight)); },
  fitCanvas() {
    Pyr.dpr = window.devicePixelRatio || 1;
    Pyr.canvas.width = Math.round(Pyr.screenWidth() * Pyr.dpr);
    Pyr.canvas.height = Math.round(Pyr.screenHeight() * Pyr.dpr);
  },
  run() {
    Pyr.pending = null;
    Pyr.schedule(Module._pyramid_frame());
  },
  // A frame now (an animation frame), in `ms`, or none (-1) until input.
  schedule(ms) {
    if (Pyr.pending && (ms < 0 || Pyr.pending.kind === 'frame')) return;
    if (Pyr.pending) clearTimeout(Pyr.pending.handle);
    Pyr.pending = null;
    if (ms === 0) {
      Pyr.pending = {kind: 'frame', handle: requestAnimationFrame(() => {
        Pyr.animationFrames++;
        Pyr.run();
      })};
    } else if (ms > 0) {
      Pyr.pending = {kind: 'timer', handle: setTimeout(Pyr.run, ms)};
    }
  },
  wake() { Pyr.schedule(0); },
  firstFrame() { Pyr.readyResolve(); },
  toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  },
  // Key names as the window has them: "H", "Ctrl+Z", "Space", "Return".
  keyName(e) {
    let name = e.key;
    if (e.code === 'NumpadEnter') name = 'Keypad Enter';
    else if (name === 'Enter') name = 'Return';
    else if (name === ' ') name = 'Space';
    else if (name.length === 1) name = name.toUpperCase();
    return (e.ctrlKey || e.metaKey ? 'Ctrl+' : '') + name;
  },
  point(e) {
    const r = Pyr.canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  },
  start() {
    const c = Pyr.canvas;
    let down = null; // the pointer that is pressed
    c.addEventListener('pointerdown', e => {
      if (!e.isPrimary || e.button !== 0) return;
      down = e.pointerId;
      c.setPointerCapture(e.pointerId);
      Module._pyramid_pointer_down(...Pyr.point(e));
      Pyr.wake();
    });
    c.addEventListener('pointermove', e => {
      if (e.pointerId !== down) return;
      Module._pyramid_pointer_move(...Pyr.point(e));
      Pyr.wake();
    });
    const up = e => {
      if (e.pointerId !== down) return;
      down = null;
      Module._pyramid_pointer_up();
      Pyr.wake();
    };
    c.addEventListener('pointerup', up);
    c.addEventListener('pointercancel', up);
    window.addEventListener('keydown', e => {
      if (e.repeat) return;
      const name = Pyr.keyName(e);
      Module.ccall('pyramid_key', null, ['string'], [name]);
      if (name !== 'F12' && !name.startsWith('Ctrl+R')) e.preventDefault();
      Pyr.wake();
    });
    // The phone's back gesture goes back in the history: the game's back key, and the
    // page stays.
    history.pushState({pyramid: true}, '');
    window.addEventListener('popstate', () => {
      history.pushState({pyramid: true}, '');
      Module._pyramid_back();
      Pyr.wake();
    });
    const resized = () => {
      Pyr.fitCanvas();
      Module._pyramid_resize();
      Pyr.wake();
    };
    window.addEventListener('resize', resized);
    window.addEventListener('orientationchange', resized);
    document.addEventListener('visibilitychange', () => {
      Module._pyramid_visible(document.visibilityState === 'visible' ? 1 : 0);
      Pyr.wake();
    });
    Pyr.run();
  },
});

if (typeof document !== 'undefined') {
  Pyr.canvas = Module.canvas;
  Pyr.screen = Pyr.canvas.getContext('2d');
  Pyr.readyResolve = Module.readyResolve;
  Pyr.fitCanvas();
}
