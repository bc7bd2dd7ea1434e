// The game-services controller: registration, the client's activation, sign-in and the posting
// of the three leaderboard scores.
#include "services/play_games_services.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/game_services.h"
#include "platform/store/preference_store.h"

#include "base/stored_keys.h"
#include "base/stored_math.h"
#include "services/gpgs_ids.h"

namespace yatzy {

PlayGamesServices* PlayGamesServices::instance = nullptr;

std::string best_player_score_text(std::int64_t score) {
    if (score < best_player_level_weight) {
        return std::to_string(score);
    }
    return "Level " + std::to_string(score / best_player_level_weight) + " \u00b7 " +
           std::to_string(score % best_player_level_weight) + " experience";
}

void PlayGamesServices::awake() {
    if (instance != nullptr) {
        object().destroy();
        return;
    }
    instance = this;
    object().keep_across_scenes();
}

void PlayGamesServices::start() {
    if (instance != this) {
        return; // a copy on its way out
    }
    // The default configuration, debug logging on, made the active provider; no sign-in yet.
    engine().games().activate(true);
}

void PlayGamesServices::on_destroy() {
    alive_.reset();
    if (instance == this) {
        instance = nullptr;
    }
}

void PlayGamesServices::login() {
    platform::GameServices& games = engine().games();
    if (games.is_signed_in()) {
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    games.sign_in([this, alive](bool success) {
        if (!alive.expired()) {
            engine().log().line(std::string("Play Games init: ") + (success ? "True" : "False"));
        }
    });
}

void PlayGamesServices::ShowLeaderboardsUI() {
    login();
    platform::Engine& e = engine();
    if (!e.games().is_signed_in()) {
        e.log().line("Cannot show Leaderboard, not logged in");
        return;
    }
    const platform::PreferenceStore& prefs = e.prefs();
    const std::int32_t number_of_play = prefs.get_int(keys::number_of_play, 0);
    const std::int32_t total_yatzy = prefs.get_int(keys::total_yatzy, 0);
    const std::int32_t user_level = prefs.get_int(keys::user_level, 1);
    const std::int32_t exp = prefs.get_int(keys::exp, 0);
    // In 32 bits, stopping at the ends instead of wrapping into a negative score.
    const std::int32_t best =
        stored_math::add(exp, stored_math::mul(user_level, best_player_level_weight));
    AddScoreToLeaderboard(GPGSIds::leaderboard_best_yatzy_player, best);
    AddScoreToLeaderboard(GPGSIds::leaderboard_most_addicted_player, number_of_play);
    AddScoreToLeaderboard(GPGSIds::leaderboard_total_number_of_yatzy, total_yatzy);
    // Shown at once; the reports complete later.
    e.games().show_leaderboards_ui();
}

void PlayGamesServices::AddScoreToLeaderboard(const std::string& leaderboardId,
                                              std::int64_t score) {
    engine().games().report_score(score, leaderboardId, [](bool /*success*/) {});
}

} // namespace yatzy
