// The page's figures in headless Chromium under the phone profile (360x640 CSS pixels at
// a pixel ratio of 3: 1080x1920 device pixels), each beside its goal, and the gaps
// between frames on a CPU made 4x slower (a phone's). scripts/bench-web
// runs it. Headless Chromium rasterizes in software: the frame figures are the work of
// the page's animation-frame callbacks (the game's frame and its drawing calls), good to
// compare builds in one run rather than to tell a phone's frame time.
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { launchBrowser, openPhone, startServer } from './phone.mjs';

// The build measured, and the one before it when PYRAMID_WEB_BEFORE names it: both are
// measured in the same run and their figures printed side by side.
const builds = [['now', process.env.PYRAMID_WEB_DIR]];
if (process.env.PYRAMID_WEB_BEFORE) builds.push(['before', process.env.PYRAMID_WEB_BEFORE]);
let build, dir; // the one being measured
const loads = 10;
const deck = readFileSync(new URL('fixtures/won-by-rows.deck', import.meta.url), 'utf8').trim().split(/\s+/).join('+');
const tableQuery = `?scene=GameScene&deck=${deck}`;

// Counts and times every animation-frame callback (when it was asked for, when it ran,
// for how long and the frames drawn on the canvas by its end), notes when the first frame
// is up, and keeps the long tasks.
function watchFrames() {
  const frames = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    const asked = performance.now();
    return request((time) => {
      const start = performance.now();
      callback(time);
      frames.push({ asked, at: start, ms: performance.now() - start, drawn: drawnSoFar() });
    });
  };
  // A build that does not count them draws in every frame that runs the game (`running`
  // counts the frame whose callback runs).
  const drawnSoFar = (running = 1) => window.pyramid?.framesDrawn?.() ?? frames.length + running;
  // The last tap: when it came and the frames drawn before it.
  window.addEventListener('pointerdown', () => {
    window.benchTap = { at: performance.now(), drawn: drawnSoFar(0) };
  }, { capture: true });
  window.benchFrames = frames;
  window.benchLongTasks = [];
  new PerformanceObserver((list) => {
    for (const task of list.getEntries()) window.benchLongTasks.push({ at: task.startTime, ms: task.duration });
  }).observe({ entryTypes: ['longtask'] });
  const whenReady = () =>
    window.pyramid?.ready ? window.pyramid.ready.then(() => (window.benchReadyAt = performance.now())) : setTimeout(whenReady, 1);
  whenReady();
}

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (value) => `${value.toFixed(2)} ms`;
const figures = new Map(); // what -> { goal, now, before }
const line = (what, figure, goal) => {
  if (!figures.has(what)) figures.set(what, { goal });
  figures.get(what)[build] = figure;
};

async function freshPage(browser) {
  const phone = await openPhone(browser, { serviceWorkers: 'block' });
  await phone.page.addInitScript(watchFrames);
  return phone;
}

async function transferSize(browser, url) {
  const { page, game, context } = await freshPage(browser);
  const files = new Map();
  page.on('response', async (response) => {
    const body = await response.body().catch(() => null);
    if (body) files.set(new URL(response.url()).pathname, { raw: body.length, gzip: gzipSync(body, { level: 9 }).length });
  });
  await game.load(url);
  await page.waitForTimeout(500);
  await context.close();
  let raw = 0, gzip = 0;
  for (const [path, size] of [...files].sort()) {
    console.log(`  ${path.padEnd(52)} ${kb(size.raw).padStart(10)} ${kb(size.gzip).padStart(10)} gzip`);
    raw += size.raw;
    gzip += size.gzip;
  }
  line('transfer size of the page, fonts included', `${kb(gzip)} gzip (${kb(raw)})`, '');
  // What the service worker fetches beside them on the first visit: every file of the
  // page (sw.js lists them).
  const list = readFileSync(`${dir}/sw.js`, 'utf8').match(/^const FILES = \[(.*)\];$/m)[1];
  const cached = list.split(',').map((f) => f.trim().slice(1, -1)).filter((f) => f !== './');
  for (const file of ['sw.js', ...cached]) {
    if (files.has(`/${file}`)) continue;
    const body = readFileSync(`${dir}/${file}`);
    const size = gzipSync(body, { level: 9 }).length;
    console.log(`  /${file.padEnd(51)} ${kb(body.length).padStart(10)} ${kb(size).padStart(10)} gzip (worker)`);
    raw += body.length;
    gzip += size;
  }
  line('first visit, everything the worker caches included', `${kb(gzip)} gzip (${kb(raw)})`, '<= 300 KB');
}

/// The gaps between animation frames: from the later of the frame before and the frame's
/// own request to the frame (so a page that rests asks for none and shows no gap).
const gapsOf = (frames) =>
  frames.slice(1).map((f, i) => f.at - (f.asked <= frames[i].at + frames[i].ms ? frames[i].at : f.asked));

// A phone's CPU (Chromium 4x slower): the title, Play, the deal and four deck taps.
// With `only`, just the longest frame past the table's build, named after it.
async function throttled(browser, url, only) {
  const probe = await openPhone(browser, { serviceWorkers: 'block' });
  await probe.game.load(url);
  const play = await probe.game.pointOf('play');
  await probe.game.tap('play', 5);
  const deck = await probe.game.pointOf('deck');
  await probe.context.close();

  const { page, game, context } = await freshPage(browser);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await game.load(url);
  const titleFrom = await page.evaluate(() => window.benchFrames.length);
  await page.waitForTimeout(1000);
  const from = await page.evaluate(() => window.benchFrames.length);
  const title = await page.evaluate(([a, b]) => window.benchFrames.slice(a, b), [titleFrom, from]);
  const tapAt = await page.evaluate(() => performance.now());
  await page.touchscreen.tap(play.x, play.y);
  let seen = await framesUntilIdle(page, from, 600);
  const tap = await page.evaluate(() => window.benchTap);
  for (let i = 0; i < 4; ++i) {
    await page.touchscreen.tap(deck.x, deck.y);
    seen = seen.concat(await framesUntilIdle(page, from + seen.length, 600));
  }
  const longTasks = await page.evaluate((t) => window.benchLongTasks.filter((task) => task.at >= t), tapAt);
  await context.close();
  const longest = (frames) => ms(Math.max(...frames.map((f) => f.ms)));
  // The frame that first shows the table: the frames before it build and paint it.
  const shown = seen.findIndex((f) => f.drawn > tap.drawn);
  // Past it: the deal and the taps, with the searches of whether each position can be won.
  line(`4x slower CPU: longest frame after the table is shown${only ?? ''}`, longest(seen.slice(shown + 1)), '');
  if (only) return;
  // The title's second after load, when the page may paint the table ahead.
  line('4x slower CPU: the title\'s second before Play: longest frame, gaps p99', title.length > 1 ? `${longest(title)}, ${ms(quantile(gapsOf(title), 0.99))} (${title.length})` : `${title.length} frames`, '');
  const table = seen[shown];
  const afterTap = seen.slice(0, shown + 1).filter((f) => f.at + f.ms > tap.at).length;
  line('4x slower CPU: Play to the table on screen (frames)', `${ms(table.at + table.ms - tap.at)} (${afterTap})`, '');
  const gaps = gapsOf(seen);
  line('4x slower CPU: frame gaps, Play to 4 deck taps, median / p99', `${ms(quantile(gaps, 0.5))} / ${ms(quantile(gaps, 0.99))} (${gaps.length})`, 'p99 <= 34 ms');
  line('4x slower CPU: longest frame after Play', longest(seen), '');
  line('4x slower CPU: longest task after Play', longTasks.length ? ms(Math.max(...longTasks.map((t) => t.ms))) : 'none over 50 ms', '');
}

async function loadToFirstFrame(browser, url) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const { page, game, context } = await freshPage(browser);
    await game.load(url);
    times.push(await page.evaluate(() => window.benchReadyAt));
    await context.close();
  }
  line(`load to first frame (median of ${loads}, slowest)`, `${ms(quantile(times, 0.5))}, ${ms(Math.max(...times))}`, '<= 250 ms');
}

/// Waits for frames after the first `from` ones, then until none has run for `quiet` ms;
/// returns those frames.
async function framesUntilIdle(page, from, quiet = 400) {
  await page.waitForFunction(({ f, q }) => {
    const frames = window.benchFrames;
    return frames.length > f && performance.now() - frames.at(-1).at > q;
  }, { f: from, q: quiet }, { polling: 50 });
  return page.evaluate((f) => window.benchFrames.slice(f), from);
}

async function frames(browser, url) {
  // Where the bottom row's first card lies, from a page of its own on the game's clock.
  const probe = await openPhone(browser, { serviceWorkers: 'block' });
  await probe.game.load(url);
  await probe.game.wait(5);
  const point = await probe.game.pointOf('pyramid 7 0');
  await probe.context.close();

  const { page, game, context } = await freshPage(browser);
  await game.load(url);
  const deal = await framesUntilIdle(page, 0);
  const before = deal.length;
  await page.touchscreen.tap(point.x, point.y);
  const removal = await framesUntilIdle(page, before);
  const report = (what, list) => {
    const work = list.map((f) => f.ms);
    line(`frame work during ${what}, median / p99`, `${ms(quantile(work, 0.5))} / ${ms(quantile(work, 0.99))} (${list.length})`, '<= 4 / 8 ms');
  };
  report('the deal', deal);
  report('a pair removal', removal);

  const idleFrom = await page.evaluate(() => window.benchFrames.length);
  const seconds = 5;
  await page.waitForTimeout(seconds * 1000);
  const state = await page.evaluate(() => window.pyramid.command('state'));
  const idle = (await page.evaluate(() => window.benchFrames.length)) - idleFrom;
  const clock = JSON.parse(state).timerOn ? 'clock running' : 'clock stopped';
  line('animation frames a second, idle table', `${(idle / seconds).toFixed(1)} (${clock})`, '<= 1');
  await context.close();
}

const browser = await launchBrowser();
try {
  for ([build, dir] of builds) {
    console.log(`${build}: ${dir}`);
    const server = await startServer(dir);
    try {
      await transferSize(browser, `${server.url}?seed=3`);
      await loadToFirstFrame(browser, `${server.url}?seed=3`);
      await frames(browser, `${server.url}${tableQuery}`);
      await throttled(browser, `${server.url}?seed=3`);
      // A deal whose search meets 257,000 positions before it knows the deal is lost.
      await throttled(browser, `${server.url}?deal=3119`, ', deal 3119');
    } finally {
      await server.stop();
    }
  }
} finally {
  await browser.close();
}
const names = builds.map(([name]) => name);
console.log(`${'figure'.padEnd(62)} ${names.map((n) => n.padEnd(30)).join(' ')} goal`);
for (const [what, figure] of figures)
  console.log(`${what.padEnd(62)} ${names.map((n) => (figure[n] ?? '?').padEnd(30)).join(' ')} ${figure.goal}`);
