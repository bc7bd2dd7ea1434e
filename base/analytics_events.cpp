// The app's analytics events: names, values and fields, each built here and nowhere else.
#include "base/analytics_events.h"

#include "platform/services/analytics.h"

#include "base/stored_math.h"

namespace yatzy::analytics_events {

namespace {

// Turns each event of the app into calls on the analytics service that the caller passes in. Small
// helpers build the shared name pieces, so one level, coin total or match state is spelled the
// same in every event. Nothing is remembered between calls: the caller decides when an event
// happens, and calling twice reports it twice. Colons separate the levels of a design name, so
// changing a piece changes the name under which the event is counted.
constexpr const char* gold = "Gold";
constexpr const char* level_progress = "Level_Progress";
constexpr const char* advert_network = "appodeal";
// Both rewarded events report this fixed amount and take none from the caller, so it has to agree
// with what the game really grants.
constexpr float rewarded_amount = 500.0f;

// Level 7 gives "UserLevel_7", without padding.
std::string level_name(int level) {
    return "UserLevel_" + std::to_string(level);
}

// The exact total becomes part of the name, so 1500 gives "Coins1500" and every different total
// makes a different name.
std::string coins_name(int coins) {
    return "Coins" + std::to_string(coins);
}

// The prefix must bring its own closing colon, since none is added here. The value is a constant
// 1, so a sum of values equals a count of events.
void match_design(platform::AnalyticsService& a, std::string_view prefix, int step, int my_score,
                  int op_score) {
    a.design(match_name(prefix, step, my_score, op_score), 1.0f);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Name pieces

std::string leading(int my_score, int op_score) {
    // The difference of two stored totals cannot overflow here: it stops at the 32-bit ends.
    return stored_math::sub(my_score, op_score) > 0 ? "True" : "False";
}

// Step and outcome are joined without a separator: prefix "RollButton:", step 3 and scores 120 to
// 95 give "RollButton:3True". A tie gives "False", the same as being behind.
std::string match_name(std::string_view prefix, int step, int my_score, int op_score) {
    return std::string(prefix) + std::to_string(step) + leading(my_score, op_score);
}

// ---------------------------------------------------------------------------------------------
// The menu

void game_type_choosing(platform::AnalyticsService& a, bool multiplayer) {
    // Sent under its own prefix, apart from the "GameType" event of game_type, so choices in the
    // menu and matches can be counted separately.
    a.design(multiplayer ? "GameTypeChoosing:Multiplayer" : "GameTypeChoosing:Singleplayer");
}

void new_game_in_menu(platform::AnalyticsService& a, int level) {
    a.design("NewGame:InMenu:" + level_name(level), 1.0f);
}

void stake_taken(platform::AnalyticsService& a, int bet) {
    // The amount is passed as a positive number and the Sink flow marks it as spent. A float holds
    // whole numbers exactly only up to 16,777,216; larger stakes are rounded.
    a.resource(platform::ResourceFlow::Sink, gold, static_cast<float>(bet), "Betting", "NewGame");
}

void poverty_grant(platform::AnalyticsService& a, int amount) {
    a.resource(platform::ResourceFlow::Source, gold, static_cast<float>(amount), "Poverty",
               "NewStart");
}

void theme_bought(platform::AnalyticsService& a, int theme) {
    a.design("Theme:Bought:" + std::to_string(theme));
}

// ---------------------------------------------------------------------------------------------
// The start of a match

void match_started(platform::AnalyticsService& a, int level, int coins) {
    // Level and coins are part of the event's name here and at the end of the match, so the two
    // line up only if the caller passes the same values both times.
    a.progression(platform::ProgressionStatus::Start, level_name(level), coins_name(coins),
                  level_progress);
}

void game_type(platform::AnalyticsService& a, bool multiplayer) {
    a.design(multiplayer ? "GameType:Multiplayer" : "GameType:Singleplayer");
}

void theme_set(platform::AnalyticsService& a, int theme) {
    a.design("Theme:Set:" + std::to_string(theme));
}

// ---------------------------------------------------------------------------------------------
// In the match

void roll_button(platform::AnalyticsService& a, int step, int my_score, int op_score) {
    match_design(a, "RollButton:", step, my_score, op_score);
}

void write_preview(platform::AnalyticsService& a, int step, int my_score, int op_score) {
    match_design(a, "WritePreview:", step, my_score, op_score);
}

void play_button(platform::AnalyticsService& a, int step, int my_score, int op_score) {
    match_design(a, "PlayButton:", step, my_score, op_score);
}

void info_opened(platform::AnalyticsService& a, int step, int my_score, int op_score) {
    match_design(a, "InfoButton:Opened:", step, my_score, op_score);
}

void info_closed(platform::AnalyticsService& a, int step, int my_score, int op_score) {
    match_design(a, "InfoButton:Closed:", step, my_score, op_score);
}

// ---------------------------------------------------------------------------------------------
// The end of a match and leaving it

void match_completed(platform::AnalyticsService& a, int level, int coins, int margin) {
    // The margin goes out as the score exactly as given; its sign is the caller's choice, here and
    // in match_failed.
    a.progression(platform::ProgressionStatus::Complete, level_name(level), coins_name(coins),
                  level_progress, margin);
}

void match_failed(platform::AnalyticsService& a, int level, int coins, int margin) {
    a.progression(platform::ProgressionStatus::Fail, level_name(level), coins_name(coins),
                  level_progress, margin);
}

void stake_won(platform::AnalyticsService& a, int stake) {
    // Uses the same "Betting" and "NewGame" labels as stake_taken, so stakes paid and won can be
    // set against each other. The figure is reported as passed, with nothing added for the
    // opponent's share.
    a.resource(platform::ResourceFlow::Source, gold, static_cast<float>(stake), "Betting",
               "NewGame");
}

// Sends three separate events, so level, standing and step can each be counted alone. Level 4,
// step 7 and scores 90 to 120 end in "UserLevel_4", "WinLostFalse" and "Step_7".
void exit_in_game(platform::AnalyticsService& a, int level, int step, int my_score, int op_score) {
    a.design("Exit:InGame:" + level_name(level), 1.0f);
    a.design("Exit:InGame:WinLost" + leading(my_score, op_score), 1.0f);
    a.design("Exit:InGame:Step_" + std::to_string(step), 1.0f);
}

void application_quit(platform::AnalyticsService& a, int step) {
    a.design("Exit:ApplicationQuit:Step_" + std::to_string(step), 1.0f);
}

// Reports level and standing like exit_in_game, but no step.
void new_game_in_game(platform::AnalyticsService& a, int level, int my_score, int op_score) {
    a.design("NewGame:InGame:" + level_name(level), 1.0f);
    a.design("NewGame:InGame:WinLost" + leading(my_score, op_score), 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Adverts

void reward_received(platform::AnalyticsService& a) {
    // The one network name fills both text arguments.
    a.ad(platform::AdAction::RewardReceived, platform::AdType::RewardedVideo, advert_network,
         advert_network);
}

// Differs from rewarded_elsewhere only in the last label, which alone tells the two places apart
// in the reports.
void rewarded_double(platform::AnalyticsService& a) {
    a.resource(platform::ResourceFlow::Source, gold, rewarded_amount, "RewardedVideo", "Double");
}

void rewarded_elsewhere(platform::AnalyticsService& a) {
    a.resource(platform::ResourceFlow::Source, gold, rewarded_amount, "RewardedVideo", "InMenu");
}

} // namespace yatzy::analytics_events
