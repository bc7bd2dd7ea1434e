// The page around the game: its title, icon and loading indicator, the canvas fitted to the
// viewport (its shape, sharp at the pixel ratio, following a resize), touch and keyboard play,
// sound after the first gesture, the frame loop at rest, the online state, and a storage that
// cannot be used.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { useSiteAndBrowser, siteDir } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');

const env = useSiteAndBrowser();

async function withGame(options, body) {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 },
                                                 ...options });
  const game = new GamePage(await context.newPage());
  try {
    await body(game, context);
  } catch (error) {
    await game.screenshot(`failure-${Date.now()}`).catch(() => {});
    throw error;
  } finally {
    await context.close();
  }
}

test('the page: title, icon, loading indicator, no toolchain branding', async () => {
  const html = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
  assert.match(html, /<title>Yatzy<\/title>/);
  assert.match(html, /<link rel="icon" type="image\/svg\+xml" href="icon.svg">/);
  assert.match(html, /id="loading"/);
  assert.doesNotMatch(html, /emscripten/i);
  for (const file of ['index.html', 'yatzy.js', 'yatzy.wasm', 'yatzy.data', 'icon.svg',
                      'LICENSE-DejaVu.txt']) {
    assert.ok(fs.statSync(path.join(siteDir, file)).size > 0, file);
  }
  await withGame({}, async (game) => {
    const icon = await game.page.request.get(env.site.url + 'icon.svg');
    assert.equal(icon.status(), 200);
    assert.match(icon.headers()['content-type'], /image\/svg\+xml/);
    await game.load(env.site.url);
    assert.equal(await game.page.title(), 'Yatzy');
    assert.equal(await game.page.locator('#loading').count(), 0, 'the indicator has gone');
    assert.doesNotMatch(await game.page.evaluate(() => document.body.innerText), /emscripten/i);
  });
});

// Keeps the first frame's pixels (window.first_frame_pixels, base64), read in the task that
// draws it: the canvas keeps no picture after it.
function keepFirstFrame() {
  window.addEventListener('yatzy-first-frame', () => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const data = context.getImageData(0, 0, copy.width, copy.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    window.first_frame_pixels = btoa(text);
  });
}

// The first frame at a fixed time, with the first screen's picture files refused or not; its
// pixels, the pictures the page decoded and the renderer did not take, and the console's lines.
async function firstFrame(refusePictures) {
  let out;
  await withGame({}, async (game, context) => {
    await context.clock.setFixedTime(new Date('2026-05-01T10:00:00'));
    await context.addInitScript(keepFirstFrame);
    if (refusePictures) {
      await context.route('**/pictures/*.png', (route) => route.abort());
    }
    await game.page.goto(env.site.url);
    await game.firstFrame();
    out = await game.page.evaluate(() => ({ pixels: window.first_frame_pixels,
                                            left: window.yatzyPictures }));
    out.console = game.console;
  });
  return out;
}

test('the first screen\'s pictures: decoded by the browser and taken by the renderer as they ' +
     'are, or drawn by the game when the files cannot be had', async () => {
  const decoded = await firstFrame(false);
  // Each was decoded, and the renderer took those the first frame shows (the sound's off
  // picture waits for the sound to be switched off).
  assert.deepEqual(Object.keys(decoded.left), ['sound_off']);
  assert.notEqual(decoded.left.sound_off, null);
  const drawn = await firstFrame(true);
  assert.deepEqual(Object.keys(drawn.left).sort(),
                   ['coin', 'diamond', 'die_white', 'sound_off', 'sound_on', 'star', 'tick']);
  assert.ok(drawn.console.some((line) => /the picture star could not be had/.test(line)),
            drawn.console.join('\n'));
  // The same pixels (the levels below the first made by the driver and by the game may round
  // apart): a picture taken with its alpha multiplied in, or colour-converted, would differ by
  // far more along its edges.
  const a = Buffer.from(decoded.pixels, 'base64');
  const b = Buffer.from(drawn.pixels, 'base64');
  assert.equal(a.length, b.length);
  let worst = 0;
  for (let i = 0; i < a.length; i++) {
    worst = Math.max(worst, Math.abs(a[i] - b[i]));
  }
  assert.ok(worst <= 4, `the first frames differ by up to ${worst} in a channel`);
});

test('the canvas fills the viewport at the pixel ratio, takes its shape, and follows a resize',
     async () => {
  await withGame({ viewport: { width: 900, height: 600 }, deviceScaleFactor: 2 }, async (game) => {
    await game.load(env.site.url);
    const size = () => game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { css: [c.clientWidth, c.clientHeight], buffer: [c.width, c.height] };
    });
    assert.deepEqual(await size(), { css: [900, 600], buffer: [1800, 1200] });
    // A wide window: the felt reaches both edges (no bars), and the menu stands in two columns
    // (the level on the left, the coins on the right).
    const shot = await game.screenshot('page-wide');
    const rgb = (x, y) => Array.from(shot.rgba.subarray((y * shot.width + x) * 4,
                                                       (y * shot.width + x) * 4 + 3));
    assert.deepEqual(rgb(20, 600), rgb(1780, 600), 'both edges alike');
    const edge = rgb(20, 600);
    assert.ok(edge[1] > 60 && edge[1] > edge[0] + 20, `felt at the edge: ${edge}`);
    const level = await game.rect('Menu.level_text');
    const coins = await game.rect('Menu.coins_text');
    assert.ok(level.x + level.width < 450 && coins.x > 450, 'the menu in two columns');

    await game.page.setViewportSize({ width: 400, height: 700 });
    await game.until(() => document.getElementById('canvas').width === 800, null, 'the resize');
    assert.deepEqual(await size(), { css: [400, 700], buffer: [800, 1400] });
    // Clicks still land where the objects now are.
    await game.click('Menu.open_choosing');
    await game.reachable('Menu.close_choosing');
  });
});

test('touch and keyboard play: taps open and close a pop-up, Escape is the back key, ' +
     'Space rolls and 1 holds', async () => {
  await withGame({ hasTouch: true, isMobile: true }, async (game) => {
    await game.load(env.site.url);
    await game.tap('Menu.open_choosing');
    await game.tap('Menu.close_choosing');
    await game.until(() => !window.yatzy_rect('Menu.close_choosing')?.reachable, null,
                     'the pop-up to close');

    await game.page.keyboard.press('Escape');
    await game.reachable('Menu.close_exit');
    await game.page.keyboard.press('Escape');
    await game.until(() => !window.yatzy_rect('Menu.close_exit')?.reachable, null,
                     'the exit pop-up to close');

    await game.tap('Menu.open_choosing');
    await game.tap('Menu.play');
    await game.scene_is('game');
    await game.reachable('GameManager.roll_button');
    await game.page.keyboard.press('Space');
    await game.until(() => window.yatzy_get('GameManager.preview_texts[12]').text !== '', null,
                     'the roll from Space');
    await game.page.keyboard.press('1');
    await game.until(() => window.yatzy_get('GameManager.dice_list[0].lock_light').color[3] > 0.5,
                     null, 'the first die held from 1');
    // Mapped keys stay the game's: Space did not scroll the page.
    assert.equal(await game.page.evaluate(() => window.scrollY), 0);
  });
});

test('sound runs after the first gesture and the roll is heard', async () => {
  await withGame({}, async (game) => {
    await game.page.goto(env.site.url);
    await game.firstFrame();
    // The sound device opens at the first gesture, off the path to the first frame.
    assert.equal((await game.audio()).device, false);
    await game.collectDailyGift();
    await game.click('Menu.open_choosing');
    assert.equal((await game.audio()).device, true);
    await game.until(() => window.yatzy_audio().state === 'running', null, 'the audio to run');
    await game.click('Menu.play');
    await game.scene_is('game');
    const before = (await game.audio()).plays;
    await game.click('GameManager.roll_button');
    await game.until((n) => window.yatzy_audio().plays > n, before, 'the roll\'s sound');
  });
});

test('at rest the menu leaves the animation frames, and a press is still answered', async () => {
  await withGame({}, async (game) => {
    await game.load(env.site.url);
    await game.page.waitForTimeout(500);
    const steps = () => game.page.evaluate(() => window.yatzy_frame());
    const before = await steps();
    await game.page.waitForTimeout(1000);
    const resting = (await steps()) - before;
    assert.ok(resting >= 5 && resting <= 20, `${resting} steps in a second at rest`);
    await game.click('Menu.open_choosing');
    await game.reachable('Menu.play'); // the classic match's pop-up is open
  });
});

test('a rival match needs the browser to be online', async () => {
  await withGame({}, async (game, context) => {
    await game.load(env.site.url);
    await context.setOffline(true);
    await game.click('Menu.open_choosing_multi');
    await game.click('Menu.play');
    await game.reachable('Menu.close_no_connection');
    await game.click('Menu.close_no_connection');

    // The rival match's pop-up is still open over the dimming layer: its play button again.
    await context.setOffline(false);
    await game.click('Menu.play');
    await game.until(() => window.yatzy_get('Menu.loading_panel').active_in_hierarchy, null,
                     'the loading panel');
  });
});

// Fills the origin's localStorage to the last byte.
async function fillStorage(page) {
  await page.evaluate(() => {
    let n = 0;
    for (let size = 1 << 23; size >= 1; size >>= 1) {
      const text = 'x'.repeat(size);
      for (;;) {
        try {
          localStorage.setItem(`filler${n}`, text);
          n++;
        } catch {
          break;
        }
      }
    }
  });
}

for (const c of [
  {
    name: 'a full storage',
    setup: async (game) => {
      await game.page.goto(env.site.url + 'LICENSE-DejaVu.txt'); // the site's origin
      await fillStorage(game.page);
    },
    line: /^store: could not save to the browser's storage \(the storage is full\); this session's progress is kept in memory only$/,
    // The refused batch left nothing of the game's behind.
    check: async (game) => {
      const names = await game.page.evaluate(() => Object.keys(localStorage));
      assert.deepEqual(names.filter((n) => n.startsWith('yatzy:')), []);
    },
  },
  {
    name: 'a storage the browser withholds',
    setup: async (game, context) => {
      await context.addInitScript(() => {
        Object.defineProperty(window, 'localStorage', {
          get() { throw new DOMException('The storage is turned off', 'SecurityError'); },
        });
      });
    },
    line: /^store: the browser's storage cannot be used \(The storage is turned off\); this session's progress is kept in memory only$/,
  },
]) {
  test(`${c.name} is reported once and the game goes on in memory`, async () => {
    await withGame({}, async (game, context) => {
      await c.setup(game, context);
      await game.load(env.site.url);
            await game.click('Menu.open_choosing');
      await game.click('Menu.play');
      await game.scene_is('game');
      await game.click('GameManager.roll_button');
      await game.until(() => window.yatzy_get('GameManager.preview_texts[12]').text !== '', null,
                       'the roll');
      const store = game.console.filter((line) => line.startsWith('store:'));
      assert.equal(store.length, 1, store.join('\n'));
      assert.match(store[0], c.line);
      assert.match(await game.page.locator('#notice').textContent(), /cannot be saved/);
      await c.check?.(game);
    });
  });
}
