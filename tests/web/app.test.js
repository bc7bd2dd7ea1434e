// The browser game as an app a phone keeps: Chromium can install it (its manifest parsed, its
// installability checks passed, the service worker in control); after the first visit it starts
// and plays a whole match with the network off (the coach's table kept once fetched, and the
// rival match still asking for the network); a new version of the site, served in place of the
// first, installs beside it while a match goes on and is taken at the next start, its old cache
// deleted.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');

const { launchProfile } = require('./support/browser.js');
const { siteDir, useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');
const { serveSite } = require('./support/site_server.js');
const { keptFiles, stampSite } = require('../../main/web/stamp_site.js');

const env = useSiteAndBrowser();

const controlled = () => navigator.serviceWorker.controller !== null;

// The names of the origin's caches, and whether any of them holds a file of the site.
async function cachesHolding(page, file) {
  return page.evaluate(async (name) => {
    const names = await caches.keys();
    let holds = false;
    for (const n of names) {
      holds = holds || (await (await caches.open(n)).match(name)) !== undefined;
    }
    return { names, holds };
  }, file);
}

test('installable: the manifest parsed, Chromium\'s installability checks passed, the service ' +
     'worker in control', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'yatzy-profile-'));
  const context = await launchProfile(profile, { viewport: { width: 390, height: 844 } });
  try {
    const game = new GamePage(context.pages()[0] || await context.newPage());
    await game.load(env.site.url);
    await game.until(controlled, null, 'the service worker in control');
    const cdp = await context.newCDPSession(game.page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.equal(manifest.url, `${env.site.url}manifest.webmanifest`);
    assert.deepEqual(manifest.errors, []);
    const m = JSON.parse(manifest.data);
    assert.equal(m.name, 'Yatzy');
    assert.equal(m.short_name, 'Yatzy');
    assert.equal(m.display, 'standalone');
    assert.equal(m.orientation, 'portrait');
    // The table's colour (art/colours.h), behind the page too.
    assert.equal(m.theme_color, '#175c3b');
    assert.equal(m.background_color, '#175c3b');
    assert.equal(await game.page.evaluate(() => getComputedStyle(document.body).backgroundColor),
                 'rgb(23, 92, 59)');
    // Each icon is a PNG of the size it claims.
    for (const icon of m.icons.filter((i) => i.type === 'image/png')) {
      const size = await game.page.evaluate(async (src) => {
        const bitmap = await createImageBitmap(await (await fetch(src)).blob());
        return `${bitmap.width}x${bitmap.height}`;
      }, icon.src);
      assert.equal(size, icon.sizes, icon.src);
    }
    assert.deepEqual(m.icons.filter((i) => i.type === 'image/png').map((i) => i.sizes).sort(),
                     ['192x192', '512x512', '512x512']);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    assert.equal(await game.page.evaluate(() => navigator.serviceWorker.controller.scriptURL),
                 `${env.site.url}sw.js`);
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('offline after the first visit: a reload starts and plays a whole match, the coach ' +
     'from its kept table, and the rival match says the network is missing', async () => {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  const game = await GamePage.open(context, env.site.url);
  const failed = [];
  context.on('requestfailed', (r) => failed.push(`${r.url()}: ${r.failure()?.errorText}`));
  try {
    await game.until(controlled, null, 'the service worker in control');
    // The coach switched on while online fetches its table, which the worker keeps.
    await game.click('CoachSwitch.toggle');
    await game.until(async () => {
      for (const name of await caches.keys()) {
        if (await (await caches.open(name)).match('coach_table.bin')) {
          return true;
        }
      }
      return false;
    }, null, 'the coach\'s table kept');

    await context.setOffline(true);
    await game.reload();
    failed.length = 0; // (the reload may have cut the first visit's download of the table short)
    assert.equal(await game.page.evaluate(() => navigator.onLine), false);
    assert.equal(await game.scene(), 'menu');

    // Offline, the rival match asks for the network, as without the worker.
    await game.click('Menu.open_choosing_multi');
    await game.click('Menu.play');
    await game.reachable('Menu.close_no_connection');
    await game.click('Menu.close_no_connection');
    await game.click('Menu.close_choosing');

    await game.click('Menu.open_choosing');
    await game.click('Menu.play');
    await game.scene_is('game');
    // The match at eight times the speed: the same match, in a few seconds.
    assert.equal(await game.page.evaluate(() => window.yatzy_speed(8)), 8);
    await game.until(() => window.yatzy_get('Coach.expected_text').text.includes('expected final'),
                     null, 'the coach, from its kept table');
    const totals = await game.playWholeMatch();
    assert.ok(totals.mine > 0 && totals.theirs > 0, JSON.stringify(totals));
    await game.screenshot('offline-match-end');
    // Nothing the game asked for needed the network.
    assert.deepEqual(failed, []);
    assert.deepEqual(game.errors, []);
  } catch (error) {
    await game.screenshot('offline-failure').catch(() => {});
    throw error;
  } finally {
    await context.close();
  }
});

test('a new version served in place of the first installs beside it during a match and is ' +
     'taken at the next start; the old cache goes', async () => {
  // The served folder holds the first version, then the second's files copied over it. The
  // second is the first with a page that says so, stamped anew (the build's own step).
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'yatzy-site-'));
  const second = fs.mkdtempSync(path.join(os.tmpdir(), 'yatzy-second-'));
  fs.cpSync(siteDir, served, { recursive: true });
  fs.cpSync(siteDir, second, { recursive: true });
  const pagePath = path.join(second, 'index.html');
  fs.writeFileSync(pagePath, fs.readFileSync(pagePath, 'utf8')
    .replace('<head>', '<head>\n<meta name="yatzy-test-version" content="second">'));
  stampSite(second, keptFiles(second));
  const site = await serveSite(served);
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  const game = await GamePage.open(context, site.url);
  const version = () => document.querySelector('meta[name="yatzy-test-version"]')?.content ||
                        'first';
  try {
    await game.until(controlled, null, 'the first version\'s worker in control');
    const first = (await cachesHolding(game.page, 'yatzy.wasm')).names;
    assert.equal(first.length, 1);

    // A match under way when the second version arrives.
    await game.click('Menu.open_choosing');
    await game.click('Menu.play');
    await game.scene_is('game');
    await game.click('GameManager.roll_button');
    fs.cpSync(second, served, { recursive: true });
    await game.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await game.until(() => window.yatzy_update_ready === true, null, 'the update installed');
    assert.match(await game.page.evaluate(() => document.getElementById('notice').textContent),
                 /update of Yatzy is ready: it starts the next time the game starts/);
    // The match goes on with the first version: nothing changed under it.
    assert.equal(await game.page.evaluate(version), 'first');
    await game.until(() => window.yatzy_get('GameManager.preview_texts[12]').text !== '', null,
                     'the previews after the roll');
    await game.click('GameManager.writers[12]');
    await game.click('GameManager.play_button');
    await game.until(() => window.yatzy_get('GameManager.main_my_texts[12]').text !== '', null,
                     'the score written');
    assert.equal(await game.scene(), 'game');
    const kept = await cachesHolding(game.page, 'yatzy.wasm');
    assert.equal(kept.names.length, 2, 'both versions kept while the first plays');

    // The next start (the tab closed, the game opened again): the second version, and the
    // first's cache deleted. The match saved by the first is still offered.
    await game.page.close();
    const next = await GamePage.open(context, site.url);
    assert.equal(await next.page.evaluate(version), 'second');
    const after = await cachesHolding(next.page, 'yatzy.wasm');
    assert.equal(after.names.length, 1);
    assert.notDeepEqual(after.names, first);
    assert.ok(after.holds);
    assert.equal((await next.get('Menu.resume_offer')).active_in_hierarchy, true);
    assert.deepEqual(game.errors, []);
    assert.deepEqual(next.errors, []);
  } catch (error) {
    await game.screenshot('update-failure').catch(() => {});
    throw error;
  } finally {
    await context.close();
    await site.close();
    fs.rmSync(served, { recursive: true, force: true });
    fs.rmSync(second, { recursive: true, force: true });
  }
});
