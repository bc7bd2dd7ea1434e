// The browser keeps a match in progress: a tab reloaded mid-match opens the menu with the saved
// match on offer, and resuming it brings back both sheets and the turn under way as it stood (the
// dice's faces and holds, the rolls left; a roll left while its dice tumble comes back landed on
// the faces it drew), without taking the stake again. A saved entry that does not hold a number
// leaves no match to offer.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { useSiteAndBrowser } = require('./support/fixture.js');
const { GamePage } = require('./support/game_page.js');

const env = useSiteAndBrowser();

const sheet = () => {
  const texts = [];
  for (const side of ['main_my_texts', 'main_op_texts']) {
    for (let c = 0; c < 13; c++) {
      texts.push(window.yatzy_get(`GameManager.${side}[${c}]`).text);
    }
  }
  return texts;
};

// The player's five dice: each one's face and hold.
const dice = () => {
  const out = [];
  for (let i = 0; i < 5; i++) {
    const d = window.yatzy_get(`GameManager.dice_list[${i}]`);
    out.push({ value: d.value, held: d.isLocked });
  }
  return out;
};

test('a reloaded tab resumes its match where it stood', async () => {
  const context = await env.browser.newContext({ viewport: { width: 540, height: 960 } });
  const game = await GamePage.open(context, env.site.url);
  try {
    assert.equal((await game.get('Menu.resume_offer')).active_in_hierarchy, false);
    await game.click('Menu.open_choosing');
    await game.click('Menu.play');
    await game.scene_is('game');
    const coins = await game.page.evaluate(() => localStorage.getItem('yatzy:coins'));

    // Chance written, and the opponent's answer.
    await game.click('GameManager.roll_button');
    await game.until(() => window.yatzy_get('GameManager.preview_texts[12]').text !== '', null,
                     'the previews after the roll');
    await game.click('GameManager.writers[12]');
    await game.click('GameManager.play_button');
    await game.until(() => window.yatzy_state('GameManager').turn === 'Player' &&
                     window.yatzy_get('GameManager.main_my_texts[12]').text !== '' &&
                     window.yatzy_get('GameManager.roll_button').enabled,
                     null, 'the opponent\'s turn to end', 60000);
    const saved = await game.page.evaluate(sheet);
    assert.equal(saved.filter((t) => t !== '').length, 2);

    // The second turn under way when the tab goes: a roll, a die held.
    await game.click('GameManager.roll_button');
    await game.until(() => window.yatzy_get('GameManager.roll_button').enabled, null,
                     'the roll to settle');
    await game.click('GameManager.dice_list[2]');
    await game.until(() => window.yatzy_get('GameManager.dice_list[2]').isLocked, null, 'the hold');
    const held = await game.page.evaluate(dice);
    await game.reload();
    assert.equal(await game.scene(), 'menu');
    assert.equal((await game.get('Menu.resume_offer')).active_in_hierarchy, true);
    assert.match((await game.get('Menu.resume_offer.line')).text, /turn 2 of 13/);
    await game.screenshot('resume-offer');

    const resume = async () => {
      await game.click('Menu.resume_match');
      await game.scene_is('game');
      await game.until(() => window.yatzy_state('GameManager') !== null &&
                       window.yatzy_get('GameManager.preview_texts[12]').text === '' &&
                       window.yatzy_get('GameManager.preview_texts[0]').text !== '',
                       null, 'the match with its dice at rest');
    };
    await resume();
    assert.deepEqual(await game.page.evaluate(sheet), saved);
    let state = await game.state('GameManager');
    assert.equal(state.step, 1);
    assert.equal(state.count, 1);
    assert.deepEqual(await game.page.evaluate(dice), held);
    assert.equal((await game.get('GameManager.dice_list[2].lock_light')).active, true);
    assert.equal(await game.page.evaluate(() => localStorage.getItem('yatzy:coins')), coins);

    // A roll left while its dice tumble: they come back landed on the faces it drew.
    await game.click('GameManager.roll_button');
    await game.until(() => window.yatzy_state('GameManager').count === 0, null, 'the roll');
    const drawn = await game.page.evaluate(dice);
    assert.equal(drawn[2].value, held[2].value);
    await game.reload();
    await resume();
    state = await game.state('GameManager');
    assert.equal(state.count, 0);
    assert.deepEqual(await game.page.evaluate(dice), drawn);

    // An entry that is not a number: the save cannot describe a match, and is removed.
    await game.page.evaluate(() => localStorage.setItem('yatzy:match_step', 'one'));
    await game.reload();
    assert.equal((await game.get('Menu.resume_offer')).active_in_hierarchy, false);
    assert.ok(game.console.some((l) => l.includes('match save:') && l.includes('match_step')),
              game.console.join('\n'));
    await game.until(() => localStorage.getItem('yatzy:match_saved') === '0', null,
                     'the save removed');
    assert.deepEqual(game.errors, []);
  } catch (error) {
    await game.screenshot('resume-failure');
    throw error;
  } finally {
    await context.close();
  }
});
