// Every analytics event the app sends, one function per event, so that each name and its fields
// are built in exactly one place. Every sender in the app calls these; none builds an event by
// itself. Free functions over the analytics service; they keep no state and read nothing (the
// caller passes the level, coins, step and totals it read at the moment of sending).
//
// Index: name pieces · the menu · the start of a match · in the match · the end of a match and
//        leaving it · adverts
#pragma once

#include <string>
#include <string_view>

namespace platform {
class AnalyticsService;
}

namespace yatzy::analytics_events {

// --- name pieces
// "True" when the player's total is strictly greater than the opponent's, else "False".
std::string leading(int my_score, int op_score);
// A design-event name of the match: the prefix, the step in decimal and `leading`, run together.
std::string match_name(std::string_view prefix, int step, int my_score, int op_score);

// --- the menu
// "GameTypeChoosing:Multiplayer" or "GameTypeChoosing:Singleplayer", without a value.
void game_type_choosing(platform::AnalyticsService& a, bool multiplayer);
// "NewGame:InMenu:UserLevel_" + level, value 1.
void new_game_in_menu(platform::AnalyticsService& a, int level);
// Gold sink of the stake: "Betting" / "NewGame".
void stake_taken(platform::AnalyticsService& a, int bet);
// Gold source of the low-balance top-up: "Poverty" / "NewStart".
void poverty_grant(platform::AnalyticsService& a, int amount);
// "Theme:Bought:" + the bought card theme's index, without a value.
void theme_bought(platform::AnalyticsService& a, int theme);

// --- the start of a match
// Progression start with "UserLevel_" + level, "Coins" + coins, "Level_Progress".
void match_started(platform::AnalyticsService& a, int level, int coins);
// "GameType:Multiplayer" or "GameType:Singleplayer", without a value.
void game_type(platform::AnalyticsService& a, bool multiplayer);
// "Theme:Set:" + the card theme in use, without a value.
void theme_set(platform::AnalyticsService& a, int theme);

// --- in the match (each with value 1)
void roll_button(platform::AnalyticsService& a, int step, int my_score, int op_score);
void write_preview(platform::AnalyticsService& a, int step, int my_score, int op_score);
void play_button(platform::AnalyticsService& a, int step, int my_score, int op_score);
void info_opened(platform::AnalyticsService& a, int step, int my_score, int op_score);
void info_closed(platform::AnalyticsService& a, int step, int my_score, int op_score);

// --- the end of a match and leaving it
// Progression complete (a win or a tie) or fail (a loss), with the same three names as the
// start and the player's total minus the opponent's as the score.
void match_completed(platform::AnalyticsService& a, int level, int coins, int margin);
void match_failed(platform::AnalyticsService& a, int level, int coins, int margin);
// Gold source of the stake of a match not lost: "Betting" / "NewGame".
void stake_won(platform::AnalyticsService& a, int stake);
// "Exit:InGame:UserLevel_" + level, "Exit:InGame:WinLost" + leading, "Exit:InGame:Step_" +
// step, each with value 1, in that order.
void exit_in_game(platform::AnalyticsService& a, int level, int step, int my_score, int op_score);
// "Exit:ApplicationQuit:Step_" + step, value 1.
void application_quit(platform::AnalyticsService& a, int step);
// "NewGame:InGame:UserLevel_" + level, then "NewGame:InGame:WinLost" + leading, value 1 each.
void new_game_in_game(platform::AnalyticsService& a, int level, int my_score, int op_score);

// --- adverts
// The advert event of every earned reward: reward received, rewarded video, with the network
// and placement names the analytics project reports under.
void reward_received(platform::AnalyticsService& a);
// Gold source of 500 for a reward earned in the menu: "RewardedVideo" / "Double".
void rewarded_double(platform::AnalyticsService& a);
// Gold source of 500 for a reward earned in a scene that is neither the menu nor the game:
// "RewardedVideo" / "InMenu".
void rewarded_elsewhere(platform::AnalyticsService& a);

} // namespace yatzy::analytics_events
