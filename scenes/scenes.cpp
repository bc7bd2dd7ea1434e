// Registration of the app's scenes and inspectable controllers.
#include "scenes/scenes.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

#include "match/bot.h"
#include "match/coach.h"
#include "match/game_manager.h"
#include "progress/daily_reward.h"
#include "progress/menu.h"
#include "progress/player_settings.h"
#include "progress/pop_ups.h"
#include "progress/rate.h"
#include "progress/stats.h"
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

#include <memory>

namespace yatzy {

namespace {

// The controllers that tools read by class name, each through its class-wide instance.
template <class C>
void add_controller(platform::Registry& registry) {
    // The instance is read on each call, not at registration, so the registry follows a controller
    // that is created or replaced later and gets null while the pointer is null. Having no
    // captures, the lambda holds nothing that could go stale.
    registry.add_controller(C::fields(), [] { return static_cast<const void*>(C::instance); });
}

} // namespace

AppData load_app_data(const std::string& assets_dir) {
    // The folder is joined with a slash, so it is given without one at the end. A failure in
    // load_settings leaves no AppData behind.
    return AppData{assets_dir, load_settings(assets_dir + "/settings.json")};
}

void register_app(platform::Engine& engine, const AppData& app) {
    // Validated once, before any scene is built: a bad file stops the app here.
    auto content = std::make_shared<const Content>(load_content(app.assets_dir + "/content.json"));
    // A shared copy, because the scene builders below run after this call returns and must not
    // depend on the caller's AppData. Both builders capture the same two pointers by value, which
    // keeps content and settings alive as long as either is registered.
    auto settings = std::make_shared<const Settings>(app.settings);
    // The ids are matched by position: entries 0, 1 and 2 of the settings list must stay in this
    // order, or scores go to the wrong board. They are class-wide, so a later call replaces them
    // for the whole process.
    GPGSIds::leaderboard_best_yatzy_player = settings->leaderboards[0].id;
    GPGSIds::leaderboard_most_addicted_player = settings->leaderboards[1].id;
    GPGSIds::leaderboard_total_number_of_yatzy = settings->leaderboards[2].id;
    engine.register_scene("menu", [content, settings](platform::Engine& e) {
        build_menu_scene(e, *content, *settings);
    });
    engine.register_scene("game", [content, settings](platform::Engine& e) {
        build_game_scene(e, *content, *settings);
    });
    platform::Registry& registry = engine.registry();
    add_controller<GameManager>(registry);
    add_controller<Bot>(registry);
    add_controller<Menu>(registry);
    add_controller<PopUps>(registry);
    add_controller<Rate>(registry);
    add_controller<ThemeController>(registry);
    add_controller<DailyReward>(registry);
    add_controller<AdMobManager>(registry);
    add_controller<PlayGamesServices>(registry);
    add_controller<Notifications>(registry);
    add_controller<Store>(registry);
    // Purchaser has no instance: its class-wide fields are always there to read.
    registry.add_controller(Purchaser::fields(),
                            [] { return static_cast<const void*>(&Purchaser::fields()); });
    add_controller<Stats>(registry);
    add_controller<PlayerSettings>(registry);
    add_controller<Coach>(registry);
}

} // namespace yatzy
