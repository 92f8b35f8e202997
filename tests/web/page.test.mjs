// The page in Chromium under a phone's profile, played by a finger's taps where `locate`
// says the cards and controls lie: a game from the title, undo and hint, the sound
// setting over a reload, a stacked deal won, a few moves by the keyboard alone, the back
// key, corrupt stored values. No page shows an error. (offline.test.mjs: the page with
// no network.)
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { aPair, launchBrowser, openPhone, pyramidNames, startServer } from './phone.mjs';

// Won with one tap per pair or King, row by row from the bottom.
const wonByRows = readFileSync(new URL('fixtures/won-by-rows.deck', import.meta.url), 'utf8');
const winningTaps = ['7 0', '7 2', '7 4', '7 6', '6 0', '6 2', '6 4', '5 0', '5 2', '5 4', '4 0', '4 2', '3 0', '3 2', '2 0', '1 0'];
const dealSeconds = 5;

let browser, server;
before(async () => {
  browser = await launchBrowser();
  server = await startServer();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

/// A phone whose page has loaded `query`; `check` at the end asserts it showed no error.
async function phoneAt(query, options) {
  const phone = await openPhone(browser, options);
  await phone.game.load(`${server.url}${query}`);
  phone.check = async () => {
    assert.deepEqual(phone.problems, []);
    await phone.context.close();
  };
  return phone;
}

describe('a game by taps', () => {
  test('title, play, a pair, undo, hint and the sound setting over a reload', async () => {
    const { game, check } = await phoneAt('?seed=3');
    assert.equal((await game.state()).scene, 'TitleScene');
    await game.screenshot('title');

    await game.tap('play', dealSeconds);
    const dealt = await game.state();
    assert.equal(dealt.scene, 'GameScene');
    assert.equal(dealt.dealing, false);
    await game.screenshot('table');

    const pair = aPair(dealt);
    assert.ok(pair, 'deal 3 opens with a pair');
    await game.tap(`pyramid ${pair[0].row} ${pair[0].col}`, 1.5);
    const played = await game.state();
    assert.equal(played.moves, 1);
    assert.equal(played.score, 50);
    assert.equal(pyramidNames(played).length, pyramidNames(dealt).length - pair.length);
    assert.ok(!pyramidNames(played).includes(pair[0].name));

    await game.tap('undo', 1.5);
    const undone = await game.state();
    assert.deepEqual(pyramidNames(undone), pyramidNames(dealt));
    assert.equal(undone.score, 0);

    await game.tap('hint', 0.2);
    assert.match((await game.state()).toast.text, /^Move 1 of \d+$/);

    assert.equal(dealt.soundOn, true);
    await game.tap('sound', 0.2);
    const muted = await game.state();
    assert.equal(muted.soundOn, false);
    assert.equal(muted.settings.sound, 0);

    await game.page.reload();
    await game.ready();
    const reloaded = await game.state();
    assert.equal(reloaded.scene, 'TitleScene');
    assert.equal(reloaded.soundOn, false);
    await check();
  });

  test('a stacked deal cleared row by row and won', async () => {
    const deck = wonByRows.trim().split(/\s+/).join('+');
    const { game, check } = await phoneAt(`?scene=GameScene&deck=${deck}`);
    await game.wait(dealSeconds);
    for (const [i, rc] of winningTaps.entries()) {
      await game.tap(`pyramid ${rc}`, 1.5);
      if (i === 3) assert.equal((await game.state()).rowsCleared, 1, 'the bottom row is cleared');
    }
    await game.wait(3);
    const won = await game.state();
    assert.equal(won.rowsCleared, 7);
    assert.equal(won.dialogs.win, true);
    await game.screenshot('win');
    await game.tap('win-ok', 1);
    assert.equal((await game.state()).dialogs.win, false);
    await check();
  });
});

describe('pressing Play on the page\'s own clock', () => {
  /// A hash of the canvas's pixels.
  const canvasHash = () => {
    const pixels = Pyr.screen.getImageData(0, 0, Pyr.screen.canvas.width, Pyr.screen.canvas.height).data;
    let hash = 2166136261;
    for (let i = 0; i < pixels.length; ++i) hash = Math.imul(hash ^ pixels[i], 16777619);
    return hash >>> 0;
  };

  test('the title paints the table ahead: Play shows it in the very next frame, as the protocol draws it', async () => {
    const own = await phoneAt('?seed=3');
    const play = await own.game.pointOf('play');
    // The title's frames paint the table's textures, then the page rests.
    await own.page.waitForFunction(() => new Promise((resolve) => {
      const before = window.pyramid.animationFrames();
      setTimeout(() => resolve(window.pyramid.animationFrames() === before), 300);
    }), null, { polling: 50 });
    // Looks after each of the page's frames for the first one drawn with the table.
    const firstTable = own.page.evaluate((hashSource) => new Promise((resolve) => {
      const hash = new Function(`return (${hashSource})();`);
      let titleDrawn = 0, heldFrames = 0;
      const look = () => {
        const scene = JSON.parse(window.pyramid.command('state')).scene;
        const drawn = window.pyramid.framesDrawn();
        if (scene !== 'GameScene') titleDrawn = drawn;
        else if (drawn > titleDrawn) return resolve({ hash: hash(), heldFrames });
        else ++heldFrames;
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }), canvasHash.toString());
    await own.page.touchscreen.tap(play.x, play.y);
    const shown = await firstTable;
    assert.equal(shown.heldFrames, 0, 'no frame waits for the table\'s painting');

    const simulated = await phoneAt('?seed=3&simulated=1');
    const at = await simulated.game.pointOf('play');
    await simulated.page.touchscreen.tap(at.x, at.y);
    await simulated.game.command('frames 1');
    assert.equal((await simulated.game.state()).scene, 'GameScene');
    assert.equal(shown.hash, await simulated.page.evaluate(canvasHash), 'the same first frame of the table');
    await own.check();
    await simulated.check();
  });
});

describe('the back key', () => {
  test('Escape and the browser history both ask to quit, and a second back closes the dialog', async () => {
    const { game, page, check } = await phoneAt('?seed=3&scene=GameScene');
    await game.wait(dealSeconds);
    const url = page.url();
    for (const back of [() => page.keyboard.press('Escape'), () => page.goBack()]) {
      await back();
      await game.wait(1);
      assert.equal((await game.state()).dialogs.quit, true);
      await back();
      await game.wait(1);
      assert.equal((await game.state()).dialogs.quit, false);
    }
    assert.equal(page.url(), url, 'the page stays');
    await game.page.goBack();
    await game.wait(1);
    await game.tap('quit-no', 1);
    assert.equal((await game.state()).dialogs.quit, false);
    await check();
  });
});

describe('the keyboard alone', () => {
  test('Tab to a control, the arrows to a card, Enter plays it, and the live region tells of the pair', async () => {
    const deck = wonByRows.trim().split(/\s+/).join('+');
    const { game, page, check } = await phoneAt(`?scene=GameScene&deck=${deck}`);
    await game.wait(dealSeconds);
    const focus = async (key) => {
      await page.keyboard.press(key);
      await game.wait(0.1);
      return (await game.state()).focus;
    };
    // The page takes the keys as soon as it opens, with nothing clicked first: the
    // browser's focus is on the canvas and stays there while Tab moves the game's.
    const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
    assert.equal(await focused(), 'game');
    assert.equal(await focus('Tab'), 'hint');
    assert.equal(await focus('Tab'), 'undo');
    assert.equal(await focus('Shift+Tab'), 'hint');
    assert.equal(await focused(), 'game', 'Tab stays inside the game');
    assert.equal(await focus('ArrowRight'), 'pyramid 7 0');
    assert.equal(await page.locator('#status').textContent(), '', 'the deal says nothing');
    await page.keyboard.press('Enter');
    await game.wait(1.5);
    const played = await game.state();
    assert.equal(played.moves, 1);
    assert.equal(played.score, 50);
    assert.equal(await page.locator('#status').textContent(), 'Pair played. Score 50.');
    assert.equal(await focus('ArrowRight'), 'pyramid 7 2');
    await page.keyboard.press('Space');
    await game.wait(1.5);
    assert.equal((await game.state()).moves, 2);
    assert.equal(await page.locator('#status').textContent(), 'Pair played. Score 100.');
    await check();
  });
});

describe('a player who asks the system for little motion', () => {
  // The browser's prefers-reduced-motion, what localStorage holds, and the animations the
  // game starts with.
  const cases = [
    { reducedMotion: 'reduce', stored: {}, fast: '1' },
    { reducedMotion: 'no-preference', stored: {}, fast: undefined },
    { reducedMotion: 'reduce', stored: { 'pyramid.fast': '0' }, fast: '0' },
  ];
  for (const { reducedMotion, stored, fast } of cases)
    test(`${reducedMotion}, stored ${JSON.stringify(stored)}: fast animations ${fast}`, async () => {
      const phone = await openPhone(browser, { reducedMotion });
      await phone.page.addInitScript((values) => {
        for (const [key, value] of Object.entries(values)) localStorage.setItem(key, value);
      }, stored);
      await phone.game.load(`${server.url}?seed=3`);
      const setting = (await phone.game.state()).settings.fast;
      assert.equal(setting === undefined ? undefined : String(setting), fast);
      assert.deepEqual(phone.problems, []);
      await phone.context.close();
    });
});

describe('the stored settings and game', () => {
  // What localStorage holds before the page loads, and what the page must make of it.
  const cases = [
    {
      name: 'a setting that is not a number reads as its default, a good one beside it as stored',
      stored: { 'pyramid.sound': 'loud', 'pyramid.decks': '3' },
      warning: /pyramid\.sound/,
      check: (title, table) => {
        assert.equal(title.soundOn, true);
        assert.equal(title.decks, 3);
        assert.equal(table.soundOn, true);
      },
    },
    {
      name: 'a kept game that is not one is set aside and a new game dealt',
      stored: { 'pyramid/game': 'S5 S5\nnot a game' },
      warning: /set aside/,
      check: (title, table) => assert.equal(table.moves, 0),
    },
  ];
  for (const { name, stored, warning, check: checkStates } of cases)
    test(name, async () => {
      const phone = await openPhone(browser);
      await phone.page.addInitScript((values) => {
        for (const [key, value] of Object.entries(values)) localStorage.setItem(key, value);
      }, stored);
      await phone.game.load(`${server.url}?seed=3`);
      const title = await phone.game.state();
      await phone.game.tap('play', dealSeconds);
      const table = await phone.game.state();
      assert.equal(table.scene, 'GameScene');
      assert.equal(table.dealing, false);
      checkStates(title, table);
      assert.ok(phone.warnings.some((text) => warning.test(text)), `a warning ${warning} in ${phone.warnings}`);
      assert.deepEqual(phone.problems, []);
      await phone.context.close();
    });
});
