// A phone for the page's tests: Debian's Chromium under a phone's profile (touch, 360x640
// CSS pixels at a pixel ratio of 3), the built page served by scripts/serve, and the
// page's test interface, window.pyramid.
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = fileURLToPath(new URL('../../', import.meta.url));
const shotsDir = `${root}build/web-test`;
const phoneProfile = {
  viewport: { width: 360, height: 640 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

export function launchBrowser() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
}

/// scripts/serve on a free port; `stop()` ends it (the page is then offline).
export async function startServer(dir = process.env.PYRAMID_WEB_DIR || `${root}build/web`) {
  const child = spawn('python3', [`${root}scripts/serve`, '--port', '0', '--quiet', dir], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolve, reject) => {
    child.once('exit', (code) => reject(new Error(`scripts/serve ended with status ${code}`)));
    child.stdout.once('data', (line) => {
      const found = /on (http:\S+)/.exec(String(line));
      found ? resolve(found[1]) : reject(new Error(`scripts/serve said: ${line}`));
    });
  });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  return {
    url,
    stop() {
      child.kill();
      return exited;
    },
  };
}

/// A page in its own phone context, with every page error and console error it shows.
export async function openPhone(browser, options = {}) {
  const context = await browser.newContext({ ...phoneProfile, ...options });
  const page = await context.newPage();
  const problems = [];
  const warnings = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    if (message.type() === 'warning') warnings.push(message.text());
  });
  return { context, page, problems, warnings, game: new Game(page) };
}

/// The game in a page, driven as the headless protocol drives the program, and tapped by
/// a finger where `locate` says a node lies.
export class Game {
  constructor(page) {
    this.page = page;
  }

  async load(url) {
    await this.page.goto(url);
    await this.ready();
  }

  ready() {
    return this.page.evaluate(() => window.pyramid.ready.then(() => true));
  }

  /// The page's answer to a protocol line, as the headless program prints it.
  command(line) {
    return this.page.evaluate((l) => window.pyramid.command(l), line);
  }

  async json(line) {
    const answer = await this.command(line);
    try {
      return JSON.parse(answer);
    } catch {
      throw new Error(`'${line}' answered what is not JSON: ${answer}`);
    }
  }

  state() {
    return this.json('state');
  }

  /// Advances the game's own clock.
  async wait(seconds) {
    const answer = await this.json(`wait ${seconds}`);
    if (!answer.ok) throw new Error(`wait ${seconds}: ${answer.error}`);
  }

  /// The CSS point of the page where the centre of TARGET (`pyramid R C`, `deck`, a
  /// control's name) lies now. The game's screen is the canvas in CSS pixels (drawn at
  /// the device's pixel ratio).
  async pointOf(target) {
    const where = await this.json(`locate ${target}`);
    if (!where.ok) throw new Error(`locate ${target}: ${where.error}`);
    const box = await this.page.locator('#game').boundingBox();
    return { x: box.x + where.x, y: box.y + where.y };
  }

  /// A finger's tap on TARGET, then `settle` seconds of the game's clock.
  async tap(target, settle = 0.5) {
    const { x, y } = await this.pointOf(target);
    await this.page.touchscreen.tap(x, y);
    await this.wait(settle);
  }

  async screenshot(name) {
    mkdirSync(shotsDir, { recursive: true });
    await this.page.screenshot({ path: `${shotsDir}/${name}.png` });
  }
}

/// The names of the cards still in the pyramid, apex first.
export function pyramidNames(state) {
  return state.pyramid.flat().filter(Boolean).map((card) => card.name);
}

/// Two free pyramid cards whose values add up to 13 (a card "H12" is worth 12), or a
/// free King alone; null when the pyramid has neither.
export function aPair(state) {
  const free = state.pyramid.flat().filter((card) => card && card.faceUp && !card.blocked);
  const value = (card) => Number(card.name.slice(1));
  for (const a of free) {
    if (value(a) === 13) return [a];
    const b = free.find((other) => other !== a && value(a) + value(other) === 13);
    if (b) return [a, b];
  }
  return null;
}
