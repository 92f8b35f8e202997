// The page's figures in headless Chromium under the phone profile (360x640 CSS pixels at
// a pixel ratio of 3: 1080x1920 device pixels), each beside its goal. scripts/bench-web
// runs it. Headless Chromium rasterizes in software: the frame figures are the work of
// the page's animation-frame callbacks (the game's frame and its drawing calls), good to
// compare builds in one run rather than to tell a phone's frame time.
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { launchBrowser, openPhone, startServer } from './phone.mjs';

const dir = process.env.PYRAMID_WEB_DIR;
const loads = 10;
const deck = readFileSync(new URL('fixtures/won-by-rows.deck', import.meta.url), 'utf8').trim().split(/\s+/).join('+');
const tableQuery = `?scene=GameScene&deck=${deck}`;

// Counts and times every animation-frame callback, and notes when the first frame is up.
function watchFrames() {
  const frames = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      const start = performance.now();
      callback(time);
      frames.push({ at: start, ms: performance.now() - start });
    });
  window.benchFrames = frames;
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
const line = (what, figure, goal) => console.log(`${what.padEnd(54)} ${figure.padEnd(28)} goal ${goal}`);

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
  line('transfer size of the page, fonts included', `${kb(gzip)} gzip (${kb(raw)})`, '<= 300 KB');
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
    line(`frame work during ${what} (${list.length} frames)`, `${ms(quantile(work, 0.5))} / ${ms(quantile(work, 0.99))} median / p99`, '<= 4 / 8 ms');
  };
  report('the deal', deal);
  report('a pair removal', removal);

  const idleFrom = await page.evaluate(() => window.benchFrames.length);
  const seconds = 5;
  await page.waitForTimeout(seconds * 1000);
  const state = await page.evaluate(() => window.pyramid.command('state'));
  const idle = (await page.evaluate(() => window.benchFrames.length)) - idleFrom;
  const clock = JSON.parse(state).timerOn ? 'clock running' : 'clock stopped';
  line(`animation frames a second, idle table (${clock})`, (idle / seconds).toFixed(1), '<= 1');
  await context.close();
}

const server = await startServer(dir);
const browser = await launchBrowser();
try {
  await transferSize(browser, `${server.url}?seed=3`);
  await loadToFirstFrame(browser, `${server.url}?seed=3`);
  await frames(browser, `${server.url}${tableQuery}`);
} finally {
  await browser.close();
  await server.stop();
}
