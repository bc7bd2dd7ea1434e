// What a controller asks of one in a folder above its own, which it may not include: the end-of-
// match panel, the menu's coin label and pop-ups, the match's extra roll, the daily gift. The
// scenes hand these functions to the controllers they create. Each looks its controller up through
// `instance` at the moment of use and says whether one was there; the caller logs when it was not.
#pragma once

namespace yatzy::links {

// --- the game scene's end-of-match panel (PopUps)
bool open_end_panel();
bool end_panel_shown(); // the panel is open

// --- the menu (Menu)
bool show_coins();        // the coin label refreshed
bool show_coins_popped(); // refreshed, with the coin pop
bool open_not_enough();   // the not-enough-coins pop-up

// --- an advert's reward
bool grant_extra_roll();  // the match's extra roll (GameManager)
bool double_daily_gift(); // the daily gift paid again (DailyReward)

} // namespace yatzy::links
