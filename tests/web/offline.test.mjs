// The page as an app: Chromium finds it installable, after one visit it loads and plays
// with no network from the service worker's cache, and a new build replaces the cached one.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { after, before, test } from 'node:test';
import { aPair, launchBrowser, openPhone, root, startServer } from './phone.mjs';

const built = process.env.PYRAMID_WEB_DIR || `${root}build/web`;
let browser, copy;
before(async () => {
  browser = await launchBrowser();
  // A copy of the page of its own, which the second test builds anew.
  copy = mkdtempSync(`${tmpdir()}/pyramid-web-`);
  cpSync(built, copy, { recursive: true });
});
after(async () => {
  await browser?.close();
  rmSync(copy, { recursive: true, force: true });
});

/// Loads the page and waits until its service worker has cached the page and controls it.
async function firstVisit(url) {
  const phone = await openPhone(browser);
  await phone.game.load(url);
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  return phone;
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

test('Chromium finds the page installable: manifest, icons and worker', async () => {
  const server = await startServer(copy);
  const { page, context } = await firstVisit(`${server.url}?scene=HelpScene`);
  const devtools = await context.newCDPSession(page);
  const manifest = await devtools.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
  // A test's browser context is a private window, where nothing installs.
  assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
  await context.close();
  await server.stop();
});

test('after one visit the page loads and plays with the server stopped', async () => {
  const server = await startServer(copy);
  const { page, game, problems, context } = await firstVisit(`${server.url}?seed=3`);
  // A large icon is not fetched ahead: the worker keeps it once a browser asks for it.
  const icon = 'icons/icon-maskable-512.png';
  const cachedIcon = () => page.evaluate(async (file) => (await caches.match(file)) !== undefined, icon);
  assert.equal(await cachedIcon(), false);
  assert.ok(await page.evaluate(async (file) => (await fetch(file)).ok, icon));
  assert.equal(await cachedIcon(), true);
  await server.stop();

  await page.reload();
  await game.ready();
  await game.tap('play', 5);
  const dealt = await game.state();
  assert.equal(dealt.scene, 'GameScene');
  const [card] = aPair(dealt);
  await game.tap(`pyramid ${card.row} ${card.col}`, 1.5);
  assert.equal((await game.state()).moves, 1);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a new build takes the place of the cached one, whose cache goes', async () => {
  const server = await startServer(copy);
  // On the help screen, where nothing moves: headless Chromium starts no new worker
  // while a page asks for animation frames without a pause (as the title's sunburst does).
  const { page, context } = await firstVisit(`${server.url}?scene=HelpScene`);
  const [oldCache] = await cacheNames(page);

  const page0 = readFileSync(`${copy}/index.html`, 'utf8');
  writeFileSync(`${copy}/index.html`, page0.replace('</head>', '<meta name="build" content="next">\n</head>'));
  execFileSync(`${root}scripts/web-assets`, [copy]);
  assert.match(readFileSync(`${copy}/sw.js`, 'utf8'), /^const FILES = \[.*'index.html'/m);
  await page.reload();
  // The reload finds the new worker, which caches the new build and drops the old one.
  let names = [oldCache];
  for (let tries = 0; tries < 100 && (names.length !== 1 || names[0] === oldCache); ++tries) {
    await page.waitForTimeout(100);
    names = await cacheNames(page);
  }
  assert.equal(names.length, 1);
  assert.notEqual(names[0], oldCache);
  await page.reload();
  assert.equal(await page.getAttribute('meta[name=build]', 'content'), 'next');
  await context.close();
  await server.stop();
});
