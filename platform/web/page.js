// The loop and the page's events.
Object.assign(Pyr, {
  canvas: null,
  pending: null, // {kind: 'frame' | 'timer', handle}
  animationFrames: 0, // counted for the benchmark of an idle table
  framesDrawn: 0, // counted for the benchmark of the table's build
  screenWidth() { return Math.max(1, Math.floor(Pyr.canvas.clientWidth)); },
  screenHeight() { return Math.max(1, Math.floor(Pyr.canvas.clientHeight)); },
  // A phone's browser has some 160 CSS pixels an inch (as Android's dp), a desktop's 96.
  pointsPerInch() { return matchMedia('(pointer: coarse)').matches ? 160 : 96; },
  fitCanvas() {
    Pyr.dpr = window.devicePixelRatio || 1;
    Pyr.canvas.width = Math.round(Pyr.screenWidth() * Pyr.dpr);
    Pyr.canvas.height = Math.round(Pyr.screenHeight() * Pyr.dpr);
  },
  run() {
    Pyr.pending = null;
    if (!Pyr.quitting) Pyr.schedule(Module._pyramid_frame());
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
  quit() {
    Pyr.quitting = true;
    history.go(-2); // the page's own entry and the one it pushed for the back key
    setTimeout(() => { if (document.visibilityState === 'visible') location.reload(); }, 500);
  },
  // What changed, for a screen reader: the page's live region.
  announce(text) {
    const status = document.getElementById('status');
    if (status) status.textContent = text;
  },
  toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  },
  // Key names as the window has them: "H", "Ctrl+Z", "Ctrl+Shift+Z", "Space", "Return".
  keyName(e) {
    let name = e.key;
    if (e.code === 'NumpadEnter') name = 'Keypad Enter';
    else if (name === 'Enter') name = 'Return';
    else if (name === ' ') name = 'Space';
    else if (name.startsWith('Arrow')) name = name.slice(5);
    else if (name === 'Tab' && e.shiftKey) name = 'Shift+Tab';
    else if (name.length === 1) name = name.toUpperCase();
    const ctrl = e.ctrlKey || e.metaKey;
    return (ctrl ? 'Ctrl+' : '') + (ctrl && e.shiftKey ? 'Shift+' : '') + name;
  },
  point(e) {
    const r = Pyr.canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  },
  start() {
    const c = Pyr.canvas;
    // The keyboard's focus is the game's from the start: a screen reader names the
    // canvas, and Tab moves the game's own focus (its keydown is prevented) instead of
    // leaving the page.
    c.focus({preventScroll: true});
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
      // The game's keys are its own: Space does not scroll, Ctrl+Z undoes no typing.
      if (Module.ccall('pyramid_key', 'number', ['string'], [Pyr.keyName(e)])) e.preventDefault();
      Pyr.wake();
    });
    // The phone's back gesture goes back in the history: the game's back key, and the
    // page stays.
    history.pushState({pyramid: true}, '');
    window.addEventListener('popstate', () => {
      if (Pyr.quitting) return;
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
