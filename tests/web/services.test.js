// The service sandboxes in the browser game: a coin pack bought through the confirmation sheet at
// the price the settings give, granted once; a rewarded test advert that pays after its countdown
// and is reported to analytics on the console; and the leaderboard screen after a sign-in.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');

const env = useSiteAndBrowser();

async function withGame(body) {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  const game = await GamePage.open(context, env.site.url);
  try {
    await body(game);
    assert.deepEqual(game.errors, []);
  } catch (error) {
    await game.screenshot(`services-failure-${Date.now()}`).catch(() => {});
    throw error;
  } finally {
    await context.close();
  }
}

// Waits until a sandbox overlay has closed: gone from the registry, or hidden.
const closed = (game, name) => game.until((n) => {
  const o = window.yatzy_get(n);
  return !o || !o.active_in_hierarchy;
}, name, `${name} to close`);

const storedCoins = (game) =>
  game.page.evaluate(() => Number(localStorage.getItem('yatzy:coins')));

// Polls a condition on what the test has collected (the console's lines) until it holds.
async function eventually(probe, what, timeout = 20000) {
  const start = Date.now();
  while (!probe()) {
    if (Date.now() - start > timeout) {
      throw new Error(`waited ${timeout / 1000} s for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Analytics events the page wrote to the console so far.
const analytics = (game) => game.console.filter((l) => l.startsWith('analytics: '))
  .map((l) => JSON.parse(l.slice('analytics: '.length)));

test('a coin pack bought through the confirmation sheet is granted once', async () => {
  await withGame(async (game) => {
    await game.click('Menu.open_gold_store');
    await game.until(() => window.yatzy_get('Purchaser.gems3_text').text === '$4.99', null,
                     'the chest\'s price');
    assert.equal((await game.get('Purchaser.gems1_text')).text, '$0.99');
    const before = await storedCoins(game);
    await game.click('Purchaser.buy_3');
    await game.click('Sandbox.purchase_buy');
    await game.until((c) => Number(localStorage.getItem('yatzy:coins')) === c, before + 50000,
                     'the chest\'s coins');
    await closed(game, 'Sandbox.purchase');
    assert.equal((await game.get('Menu.coins_text')).text, String(before + 50000));
    await game.screenshot('services-coin-store');
    assert.equal(await storedCoins(game), before + 50000);
  });
});

test('a rewarded test advert pays after its countdown and is reported', async () => {
  await withGame(async (game) => {
    // Both rewarded slots load in 0.5 to 1.5 s after the menu starts.
    await eventually(() => game.console.filter(
      (l) => l.includes('HandleRewardedAdLoaded event received')).length >= 2,
    'the rewarded adverts to load');
    await game.click('Menu.show_ad');
    await game.reachable('Sandbox.ad_close');
    assert.equal((await game.get('Sandbox.ad_title')).text, 'TEST ADVERT');
    await game.screenshot('services-test-advert');
    await game.until(() => window.yatzy_get('Sandbox.ad_countdown').text === 'Reward earned',
                     null, 'the countdown to end', 15000);
    await game.click('Sandbox.ad_close');
    await closed(game, 'Sandbox.ad');
    // The console's lines reach the test a little after the page wrote them.
    await eventually(() => {
      const events = analytics(game);
      return events.some((e) => e.kind === 'ad' && e.action === 'reward_received') &&
             events.some((e) => e.kind === 'resource' && e.item_type === 'RewardedVideo' &&
                                e.item_id === 'Double' && e.amount === 500);
    }, 'the reward\'s analytics events on the console', 10000);
  });
});

test('the leaderboard screen lists the three boards after a sign-in', async () => {
  await withGame(async (game) => {
    await game.click('PlayGamesServices.ShowLeaderboardsUI');
    await eventually(() => game.console.some((l) => l.includes('Play Games init: True')),
                     'the sign-in');
    await game.click('PlayGamesServices.ShowLeaderboardsUI');
    await game.reachable('Sandbox.leaderboards_close');
    const titles = [];
    for (let i = 0; i < 3; i++) {
      titles.push((await game.get(`Sandbox.leaderboards_title[${i}]`)).text);
    }
    assert.deepEqual(titles, ['Best Yatzy Player', 'Most Matches Played', 'Most Yatzy Marks']);
    // The best player's 1000000 (level 1, no experience), written out as the board shows it.
    assert.equal((await game.get('Sandbox.leaderboards_score[0]')).text,
      'Level 1 \u00b7 0 experience');
    await game.screenshot('services-leaderboards');
    await game.click('Sandbox.leaderboards_close');
    await closed(game, 'Sandbox.leaderboards');
  });
});
