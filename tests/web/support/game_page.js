// One browser tab of the game, driven like a player: clicks at the screen position of a
// registered object (window.yatzy_rect), so they go through the game's own hit testing, and
// waits on what the page hooks read (yatzy_get, yatzy_state, yatzy_scene). The console's lines
// are kept for the test to read.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { decodePng } = require('./png.js');

// Where the screenshots are kept for a person to look at (build/web/test-shots).
const shotsDir = process.env.YATZY_WEB_SHOTS ||
                 path.join(__dirname, '..', '..', '..', 'build', 'web', 'test-shots');

class GamePage {
  constructor(page) {
    this.page = page;
    this.console = [];
    this.errors = [];
    page.on('console', (message) => this.console.push(message.text()));
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  // A new tab in `context`, with the game loaded and its first frame shown.
  static async open(context, url) {
    const game = new GamePage(await context.newPage());
    await game.load(url);
    return game;
  }

  // Loads the page; once its first frame is shown, collects the daily gift if the menu opened it
  // (the first visit of a day does), so the menu is free to press.
  async load(url) {
    await this.page.goto(url);
    await this.firstFrame();
    await this.collectDailyGift();
  }

  async reload() {
    this.console = [];
    await this.page.reload();
    await this.firstFrame();
    await this.collectDailyGift();
  }

  async collectDailyGift() {
    const gift = await this.get('DailyReward.daily_bonus_object');
    if (gift && gift.active_in_hierarchy) {
      await this.click('DailyReward.close_gift');
      await this.until(() => !window.yatzy_get('DailyReward.daily_bonus_object').active_in_hierarchy,
                       null, 'the daily gift to close');
    }
  }

  async firstFrame() {
    await this.page.waitForFunction(() => window.yatzy_first_frame_ms !== undefined, null,
                                    { timeout: 60000 });
  }

  rect(name) { return this.page.evaluate((n) => window.yatzy_rect(n), name); }

  get(name) { return this.page.evaluate((n) => window.yatzy_get(n), name); }

  state(name) { return this.page.evaluate((n) => window.yatzy_state(n), name); }

  scene() { return this.page.evaluate(() => window.yatzy_scene()); }

  audio() { return this.page.evaluate(() => window.yatzy_audio()); }

  // Waits until `probe` (run in the page with `arg`) answers something truthy; returns it.
  async until(probe, arg, what, timeout = 30000) {
    try {
      const handle = await this.page.waitForFunction(probe, arg, { timeout, polling: 50 });
      return await handle.jsonValue();
    } catch (error) {
      throw new Error(`waited ${timeout / 1000} s for ${what}: ${error.message.split('\n')[0]}`);
    }
  }

  // The registered object's rectangle once a press at its centre would reach it and it has
  // stopped moving (a pop-up scaling in moves its buttons): the same over three frames of the
  // game and a tenth of a second, however slowly the frames come.
  async reachable(name, timeout = 30000) {
    return this.until((n) => {
      const r = window.yatzy_rect(n);
      const key = r && r.reachable ? `${n}:${JSON.stringify(r)}` : null;
      const frame = window.yatzy_frame();
      const now = performance.now();
      const last = window.yatzy_test_last;
      const same = last && last.key === key;
      window.yatzy_test_last = { key, frame: same ? last.frame : frame, since: same ? last.since : now };
      const held = window.yatzy_test_last;
      return key && frame - held.frame >= 3 && now - held.since >= 100 ? r : null;
    }, name, `${name} to be reachable`, timeout);
  }

  async scene_is(name) {
    return this.until((n) => window.yatzy_scene() === n, name, `the ${name} scene`);
  }

  // A mouse click at the centre of the registered object.
  async click(name) {
    const r = await this.reachable(name);
    await this.page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
  }

  // A tap of a finger (the context must have touch).
  async tap(name) {
    const r = await this.reachable(name);
    await this.page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  }

  // A whole match from its first turn, by `press` (a click by default): each turn one roll and
  // the free category with the highest preview; then the end panel. Returns both totals.
  async playWholeMatch(press = (name) => this.click(name)) {
    for (let turn = 1; turn <= 13; turn++) {
      // Both sheets with turn - 1 marks, and the roll free.
      await this.until((written) => {
        const state = window.yatzy_state('GameManager');
        const marks = (side) => [...Array(13).keys()].filter(
          (c) => window.yatzy_get(`GameManager.${side}[${c}]`).text !== '').length;
        return state && state.turn === 'Player' && marks('main_my_texts') === written &&
               marks('main_op_texts') === written &&
               window.yatzy_get('GameManager.roll_button').enabled;
      }, turn - 1, `the player's turn ${turn}`, 60000);
      await press('GameManager.roll_button');
      const best = await this.until(() => {
        let cell = -1;
        let most = -1;
        for (let c = 0; c < 13; c++) {
          if (window.yatzy_get(`GameManager.main_my_texts[${c}]`).text !== '') {
            continue;
          }
          const preview = window.yatzy_get(`GameManager.preview_texts[${c}]`).text;
          if (preview === '') {
            return null; // not filled yet
          }
          if (Number(preview) > most) {
            most = Number(preview);
            cell = c;
          }
        }
        return cell >= 0 ? { cell } : null;
      }, null, `the previews of turn ${turn}`);
      await press(`GameManager.writers[${best.cell}]`);
      await press('GameManager.play_button');
    }
    await this.until(() => window.yatzy_get('PopUps.winlost_panel').active_in_hierarchy, null,
                     'the end panel', 60000);
    return this.page.evaluate(() => ({
      mine: Number(window.yatzy_get('PopUps.my_score_text').text),
      theirs: Number(window.yatzy_get('PopUps.op_score_text').text),
    }));
  }

  // The page as a decoded picture; also written to the shots folder as NAME.png.
  async screenshot(name) {
    const png = await this.page.screenshot();
    if (name) {
      fs.mkdirSync(shotsDir, { recursive: true });
      fs.writeFileSync(path.join(shotsDir, `${name}.png`), png);
    }
    return decodePng(png);
  }
}

module.exports = { GamePage };
