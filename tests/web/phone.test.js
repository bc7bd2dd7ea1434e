// The browser game on a phone's screen: on a 390 x 844 touch screen with a notch and a home
// indicator (Chromium's safe-area insets set as such a phone's), the canvas stays inside the safe
// area in portrait and landscape, with every shown control clear of the notch, and the page does
// not zoom or scroll. While the page is hidden the game stands still (no frames: its time, its
// timers and the opponent wait) and its sound is paused; back on the screen it goes on. The
// screen is kept on while a match is played, and only then.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');

const env = useSiteAndBrowser();

// A notched phone's insets in CSS pixels: the notch at the top and the home indicator at the
// foot in portrait; the notch at one side, the home indicator at the foot in landscape.
const portrait = { width: 390, height: 844, insets: { top: 47, right: 0, bottom: 34, left: 0 } };
const landscape = { width: 844, height: 390, insets: { top: 0, right: 47, bottom: 21, left: 47 } };

async function shapeAs(game, cdp, phone) {
  await game.page.setViewportSize({ width: phone.width, height: phone.height });
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: phone.insets });
}

// The safe area in CSS pixels of the page.
function safeArea(phone) {
  const i = phone.insets;
  return { x0: i.left, y0: i.top, x1: phone.width - i.right, y1: phone.height - i.bottom };
}

// The canvas fills the safe area (once the game has followed the change), and every shown
// control lies inside it.
async function checkClear(game, phone, where) {
  const safe = safeArea(phone);
  await game.until((s) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return r.left === s.x0 && r.top === s.y0 && r.right === s.x1 && r.bottom === s.y1 &&
           document.getElementById('canvas').width === Math.round((s.x1 - s.x0) * devicePixelRatio);
  }, safe, `the canvas in the safe area (${where})`);
  // A frame of the game at the new size.
  const frame = await game.page.evaluate(() => window.yatzy_frame());
  await game.until((f) => window.yatzy_frame() > f + 2, frame, 'frames at the new size');
  const controls = await game.page.evaluate(() => window.yatzy_controls());
  assert.ok(controls.length >= 5, `${where}: controls ${JSON.stringify(controls)}`);
  const slack = 0.5;
  for (const c of controls) {
    assert.ok(c.x >= safe.x0 - slack && c.y >= safe.y0 - slack &&
              c.x + c.width <= safe.x1 + slack && c.y + c.height <= safe.y1 + slack,
              `${where}: ${c.name} clear of the notch and the home indicator: ${JSON.stringify(c)}`);
  }
}

test('a notched phone: the canvas in the safe area and every control clear of the notch, in ' +
     'portrait and landscape; no zooming, no scrolling', async () => {
  const context = await env.browser.newContext({
    viewport: { width: portrait.width, height: portrait.height }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const game = new GamePage(page);
  try {
    const cdp = await context.newCDPSession(page);
    await shapeAs(game, cdp, portrait);
    await game.load(env.site.url);
    await checkClear(game, portrait, 'the menu in portrait');
    await game.screenshot('notch-menu');

    await game.tap('Menu.open_choosing');
    await game.tap('Menu.play');
    await game.scene_is('game');
    await game.tap('GameManager.roll_button');
    await game.until(() => window.yatzy_get('GameManager.preview_texts[12]').text !== '', null,
                     'the previews after the roll');
    await checkClear(game, portrait, 'the match in portrait');
    await game.screenshot('notch-game');

    await shapeAs(game, cdp, landscape);
    await checkClear(game, landscape, 'the match in landscape');
    await game.screenshot('notch-landscape');

    // The page neither zooms nor scrolls nor pulls to refresh: pinch and double-tap are the
    // game's (the viewport is not scalable, touches are not the browser's), and a double tap or
    // a pinch gesture is stopped.
    const page_ = await page.evaluate(() => {
      const style = getComputedStyle(document.documentElement);
      const stopped = (type) => {
        const e = new Event(type, { bubbles: true, cancelable: true });
        document.getElementById('canvas').dispatchEvent(e);
        return e.defaultPrevented;
      };
      return {
        viewport: document.querySelector('meta[name="viewport"]').content,
        touch: style.touchAction,
        overscroll: style.overscrollBehaviorY,
        canvasTouch: getComputedStyle(document.getElementById('canvas')).touchAction,
        dblclick: stopped('dblclick'),
        gesture: stopped('gesturestart'),
      };
    });
    assert.match(page_.viewport, /user-scalable=no/);
    assert.match(page_.viewport, /viewport-fit=cover/);
    assert.deepEqual({ ...page_, viewport: undefined }, {
      viewport: undefined, touch: 'none', overscroll: 'none', canvasTouch: 'none',
      dblclick: true, gesture: true,
    });
    assert.deepEqual(game.errors, []);
  } catch (error) {
    await game.screenshot('notch-failure').catch(() => {});
    throw error;
  } finally {
    await context.close();
  }
});

// Makes the page look hidden or shown to its scripts, as a phone's browser does when another
// app or tab takes the screen (headless Chromium's pages are never hidden otherwise).
function showPage(page, shown) {
  return page.evaluate((visible) => {
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (visible ? 'visible' : 'hidden'),
    });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => !visible });
    document.dispatchEvent(new Event('visibilitychange'));
  }, shown);
}

// A screen wake lock that records what the page asks of it (headless Chromium grants none).
function recordWakeLocks() {
  window.yatzy_test_locks = [];
  const request = async (type) => {
    window.yatzy_test_locks.push(`request ${type}`);
    const lock = new EventTarget();
    lock.released = false;
    lock.release = async () => {
      lock.released = true;
      window.yatzy_test_locks.push('release');
      lock.dispatchEvent(new Event('release'));
    };
    return lock;
  };
  Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: { request } });
}

test('hidden, the game stands still and is silent; back, it goes on; the screen is kept on ' +
     'only while a match is played', async () => {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  await context.addInitScript(recordWakeLocks);
  const game = await GamePage.open(context, env.site.url);
  const locks = () => game.page.evaluate(() => window.yatzy_test_locks.slice());
  try {
    await game.click('Menu.open_choosing'); // the first gesture starts the sound
    await game.until(() => window.yatzy_audio().state === 'running', null, 'the sound');
    await game.click('Menu.play');
    await game.scene_is('game');
    await game.until(() => window.yatzy_test_locks.length === 1, null, 'the screen kept on');
    assert.deepEqual(await locks(), ['request screen']);

    // Played, then hidden during the opponent's turn.
    await game.click('GameManager.roll_button');
    await game.until(() => window.yatzy_get('GameManager.preview_texts[12]').text !== '', null,
                     'the previews after the roll');
    await game.click('GameManager.writers[12]');
    await game.click('GameManager.play_button');
    await game.until(() => window.yatzy_state('GameManager').turn === 'Bot', null,
                     'the opponent\'s turn');
    await showPage(game.page, false);
    const opponent = () => ({
      frame: window.yatzy_frame(),
      time: window.yatzy_time(),
      bot: JSON.stringify(window.yatzy_state('Bot')),
      dice: JSON.stringify(window.yatzy_state('GameManager').dice_values),
      sheet: [...Array(13).keys()].map((c) => window.yatzy_get(`GameManager.main_op_texts[${c}]`).text).join(','),
      audio: window.yatzy_audio().state,
    });
    await game.until(() => window.yatzy_audio().state === 'suspended', null, 'the sound paused');
    const before = await game.page.evaluate(opponent);
    await game.page.waitForTimeout(1500); // real time passes; the game's does not
    assert.deepEqual(await game.page.evaluate(opponent), before);

    await showPage(game.page, true);
    await game.until((t) => window.yatzy_time() > t + 0.5, before.time, 'the game going on');
    await game.until(() => window.yatzy_audio().state === 'running', null, 'the sound back');
    await game.until(() => window.yatzy_state('GameManager').turn === 'Player' &&
                     window.yatzy_get('GameManager.main_op_texts[0]') !== null &&
                     [...Array(13).keys()].some(
                       (c) => window.yatzy_get(`GameManager.main_op_texts[${c}]`).text !== ''),
                     null, 'the opponent\'s turn finished', 60000);

    // Paused, over or in the menu, the screen may sleep.
    await game.click('PopUps.open_pause');
    await game.until(() => window.yatzy_test_locks.length === 2, null, 'the screen let go');
    await game.click('PopUps.close_pause');
    await game.until(() => window.yatzy_test_locks.length === 3, null, 'kept on again');
    await game.click('PopUps.open_pause');
    await game.click('PopUps.pause_panel.exit');
    await game.scene_is('menu');
    assert.deepEqual(await locks(), ['request screen', 'release', 'request screen', 'release']);
    assert.deepEqual(game.errors, []);
  } catch (error) {
    await game.screenshot('hidden-failure').catch(() => {});
    throw error;
  } finally {
    await context.close();
  }
});
