// Registration of the app's scenes and inspectable controllers.
#include "scenes/scenes.h"

#include "platform/core/engine.h"
#include "platform/services/advertising.h"

#include "match/bot.h"
#include "match/game_manager.h"
#include "progress/daily_reward.h"
#include "progress/menu.h"
#include "progress/player_settings.h"
#include "progress/pop_ups.h"
#include "progress/rate.h"
#include "progress/stats.h"
#include "scenes/coach_inspect.h"
#include "scenes/content.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/settings.h"
#include "services/ad_mob_manager.h"
#include "services/gpgs_ids.h"
#include "services/notifications.h"
#include "services/play_games_services.h"
#include "shop/purchaser.h"
#include "shop/store.h"
#include "shop/theme_controller.h"
#include "shop/theme_object.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

namespace yatzy {

namespace {

const char* turn_name(GameManager::Turn turn) {
    return turn == GameManager::Turn::Player ? "Player" : "Bot";
}

const char* state_name(GameManager::State state) {
    switch (state) {
    case GameManager::State::Playing:
        return "Playing";
    case GameManager::State::Pause:
        return "Pause";
    default:
        return "GameOver";
    }
}

std::optional<nlohmann::json> inspect_game_manager() {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        return std::nullopt;
    }
    nlohmann::json f;
    f["dice_values"] = gm->dice_values;
    f["my_score"] = gm->my_score;
    f["op_score"] = gm->op_score;
    f["my_bonus_score"] = gm->my_bonus_score;
    f["op_bonus_score"] = gm->op_bonus_score;
    f["turn"] = turn_name(gm->turn);
    f["state"] = state_name(gm->state);
    f["scale"] = gm->scale;
    f["count"] = gm->count;
    f["bot_yatzy"] = gm->bot_yatzy;
    f["player_yatzy"] = gm->player_yatzy;
    f["white_texture"] = gm->white_texture;
    f["black_texture"] = gm->black_texture;
    f["isMulti"] = gm->isMulti;
    f["step"] = gm->step;
    f["values"] = gm->values;
    return f;
}

std::optional<nlohmann::json> inspect_bot() {
    const Bot* bot = Bot::instance;
    if (bot == nullptr) {
        return std::nullopt;
    }
    nlohmann::json f;
    f["values"] = bot->values;
    f["temp_value_check"] = bot->temp_value_check;
    f["count"] = bot->count;
    f["max_value"] = bot->max_value;
    f["index"] = bot->index;
    return f;
}

std::optional<nlohmann::json> inspect_menu() {
    const Menu* menu = Menu::instance;
    if (menu == nullptr) {
        return std::nullopt;
    }
    nlohmann::json f;
    f["level"] = menu->level;
    f["bet"] = menu->bet;
    f["coins"] = menu->coins;
    f["max_bet"] = menu->max_bet;
    f["min_bet"] = menu->min_bet;
    return f;
}

// PopUps and Rate hold only scene objects; their state answers whether they are live.
std::optional<nlohmann::json> inspect_pop_ups() {
    return PopUps::instance != nullptr ? std::optional(nlohmann::json::object()) : std::nullopt;
}

std::optional<nlohmann::json> inspect_rate() {
    return Rate::instance != nullptr ? std::optional(nlohmann::json::object()) : std::nullopt;
}

nlohmann::json color_json(const platform::Color& c) {
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}

const char* look_name(ThemeObject::Look look) {
    switch (look) {
    case ThemeObject::Look::ForSale:
        return "ForSale";
    case ThemeObject::Look::Owned:
        return "Owned";
    default:
        return "InUse";
    }
}

// The tiles are read only while the menu scene that made them is there; the controller itself
// lives on into the match with its value lists.
std::optional<nlohmann::json> inspect_theme_controller() {
    const ThemeController* shop = ThemeController::instance;
    if (shop == nullptr) {
        return std::nullopt;
    }
    nlohmann::json f;
    if (shop->tiles_alive()) {
        for (const auto& [name, tiles] :
             {std::pair{"cards", &shop->cards}, std::pair{"bgs", &shop->bgs}}) {
            nlohmann::json looks = nlohmann::json::array();
            for (const ThemeObject* tile : *tiles) {
                looks.push_back(tile != nullptr ? look_name(tile->look()) : "ForSale");
            }
            f[name] = looks;
        }
    }
    f["cards_prices"] = shop->cards_prices;
    f["bgs_prices"] = shop->bgs_prices;
    for (const auto& [name, colors] : {std::pair{"cards_colors", &shop->cards_colors},
                                       std::pair{"bgs_colors", &shop->bgs_colors}}) {
        nlohmann::json list = nlohmann::json::array();
        for (const platform::Color& c : *colors) {
            list.push_back(color_json(c));
        }
        f[name] = list;
    }
    return f;
}

std::optional<nlohmann::json> inspect_daily_reward() {
    const DailyReward* reward = DailyReward::instance;
    if (reward == nullptr) {
        return std::nullopt;
    }
    nlohmann::json f;
    nlohmann::json gifts = nlohmann::json::array();
    for (const daily_gift& g : reward->gift_values) {
        gifts.push_back({{"value", g.value}, {"type", g.type}});
    }
    f["gift_values"] = gifts;
    f["diamond_sprite"] = reward->diamond_sprite;
    f["coin_sprite"] = reward->coin_sprite;
    return f;
}

std::optional<nlohmann::json> inspect_ad_mob_manager() {
    const AdMobManager* ads = AdMobManager::instance;
    if (ads == nullptr) {
        return std::nullopt;
    }
    nlohmann::json f;
    // The advert objects as what they hold: "none" (empty), "loaded" or "not_loaded" (loading,
    // failed or shown).
    auto advert = [](const auto& ad) {
        return ad == nullptr ? "none" : ad->is_loaded() ? "loaded" : "not_loaded";
    };
    f["interstitial"] = advert(ads->interstitial);
    f["rewardedAd"] = advert(ads->rewardedAd);
    f["rewardedAd_2"] = advert(ads->rewardedAd_2);
    f["try_to_load_inter"] = ads->try_to_load_inter;
    f["inter_try_count"] = ads->inter_try_count;
    f["try_to_load_rewarded"] = ads->try_to_load_rewarded;
    f["rewarded_try_count"] = ads->rewarded_try_count;
    f["interstitial_unit_id"] = ads->interstitial_unit_id;
    f["rewarded_unit_id"] = ads->rewarded_unit_id;
    return f;
}

// The controllers without fields of their own answer whether they are live.
std::optional<nlohmann::json> live_if(bool live) {
    return live ? std::optional(nlohmann::json::object()) : std::nullopt;
}

// Purchaser has no instance: its class-wide fields are always there.
nlohmann::json inspect_purchaser() {
    nlohmann::json f;
    f["gems_1"] = Purchaser::gems_1;
    f["gems_2"] = Purchaser::gems_2;
    f["gems_3"] = Purchaser::gems_3;
    f["gems_4"] = Purchaser::gems_4;
    f["initialized"] = Purchaser::IsInitialized();
    return f;
}

} // namespace

AppData load_app_data(const std::string& assets_dir) {
    return AppData{assets_dir, load_settings(assets_dir + "/settings.json")};
}

void register_app(platform::Engine& engine, const AppData& app) {
    // Validated once, before any scene is built: a bad file stops the app here.
    auto content = std::make_shared<const Content>(load_content(app.assets_dir + "/content.json"));
    auto settings = std::make_shared<const Settings>(app.settings);
    GPGSIds::leaderboard_best_yatzy_player = settings->leaderboards[0].id;
    GPGSIds::leaderboard_most_addicted_player = settings->leaderboards[1].id;
    GPGSIds::leaderboard_total_number_of_yatzy = settings->leaderboards[2].id;
    engine.register_scene("menu", [content, settings](platform::Engine& e) {
        build_menu_scene(e, *content, *settings);
    });
    engine.register_scene("game", [content, settings](platform::Engine& e) {
        build_game_scene(e, *content, *settings);
    });
    engine.registry().add_controller("GameManager", inspect_game_manager);
    engine.registry().add_controller("Bot", inspect_bot);
    engine.registry().add_controller("Menu", inspect_menu);
    engine.registry().add_controller("PopUps", inspect_pop_ups);
    engine.registry().add_controller("Rate", inspect_rate);
    engine.registry().add_controller("ThemeController", inspect_theme_controller);
    engine.registry().add_controller("DailyReward", inspect_daily_reward);
    engine.registry().add_controller("AdMobManager", inspect_ad_mob_manager);
    engine.registry().add_controller(
        "PlayGamesServices", [] { return live_if(PlayGamesServices::instance != nullptr); });
    engine.registry().add_controller("Notifications",
                                     [] { return live_if(Notifications::instance != nullptr); });
    engine.registry().add_controller("Store", [] { return live_if(Store::instance != nullptr); });
    engine.registry().add_controller("Purchaser",
                                     [] { return std::optional(inspect_purchaser()); });
    // The records screen and the settings pop-up: the chart's top line, and whether live.
    engine.registry().add_controller("Stats", [] {
        return Stats::instance != nullptr
                   ? std::optional(nlohmann::json{{"chart_top", Stats::instance->chart_top}})
                   : std::nullopt;
    });
    engine.registry().add_controller("Settings",
                                     [] { return live_if(PlayerSettings::instance != nullptr); });
    register_coach_inspection(engine);
}

} // namespace yatzy
