// The page's side of the browser backend, included before the program (with
// web_audio.js and page.js): the Canvas2D contexts and textures that the C++ side paints
// by number, the labels, and the drawing of a frame's quads.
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
  // copy when it is stale. A readable one is painted in bands, each read back (`settle`).
  newTexture(w, h, readable) {
    const canvas = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(w, h)
                                                          : document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const ctx = canvas.getContext('2d', readable ? {willReadFrequently: true} : undefined);
    ctx.version = 0;
    ctx.texts = [];
    return Pyr.keep(ctx);
  },
  // Reading a pixel makes the canvas rasterize what was drawn so far (and its pixels be
  // made, on a canvas not yet drawn on): now, rather than in the frame that shows it.
  settle(id, row) { Pyr.ctx(id).getImageData(0, row, 1, 1); },
  clearTexture(id) {
    const ctx = Pyr.ctx(id);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
    ctx.version++;
  },

  // Paths. Text outlines are kept beside the path, with the transform they were added at.
  beginPath(c) { const ctx = Pyr.ctx(c); ctx.beginPath(); ctx.texts = []; },
  // Path commands as Canvas2d sends them: a code, then its numbers.
  path(c, ops) {
    const ctx = Pyr.ctx(c);
    for (let i = 0; i < ops.length;) {
      switch (ops[i++]) {
        case 0: Pyr.beginPath(c); break;
        case 1: ctx.moveTo(ops[i], ops[i + 1]); i += 2; break;
        case 2: ctx.lineTo(ops[i], ops[i + 1]); i += 2; break;
        case 3: ctx.bezierCurveTo(ops[i], ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4], ops[i + 5]);
                i += 6; break;
        case 4: case 5:
          ctx.arc(ops[i], ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4], ops[i - 1] === 5);
          i += 5; break;
        case 6: ctx.closePath(); break;
        case 7: ctx.rect(ops[i], ops[i + 1], ops[i + 2], ops[i + 3]); i += 4; break;
      }
    }
  },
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
