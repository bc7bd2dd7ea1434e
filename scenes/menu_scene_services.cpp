// The service controllers that the menu scene creates: the advert controller, the game-services
// controller, the reminders and the coin store's grants, each on a root object of its own and
// each given what it needs from the settings. The first advert, game-services and store
// controllers are kept for the whole run; the copies of later visits remove themselves or stay
// unregistered (their own rules). The reminders go with the scene and start again next visit.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include "scenes/controller_links.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/settings.h"
#include "services/ad_mob_manager.h"
#include "services/notifications.h"
#include "services/play_games_services.h"
#include "shop/store.h"

namespace yatzy::menu_scene {

// Only the object that becomes the registered controller gets the name: a copy that removes
// itself would take the name with it when it goes.
void build_services(Wiring& w) {
    const bool first_ads = AdMobManager::instance == nullptr;
    const bool first_games = PlayGamesServices::instance == nullptr;
    const bool first_store = Store::instance == nullptr;

    platform::SceneObject& ads = w.engine.create_object("AdMobManager");
    auto& manager = ads.add_component<AdMobManager>();
    manager.interstitial_unit_id = w.settings.adverts.interstitial;
    manager.rewarded_unit_id = w.settings.adverts.rewarded;
    manager.grant_extra_roll = links::grant_extra_roll;
    manager.double_daily_gift = links::double_daily_gift;
    manager.show_coins = links::show_coins;
    if (first_ads) {
        register_object(w.engine, "AdMobManager", ads);
    }

    platform::SceneObject& games = w.engine.create_object("PlayGamesServices");
    games.add_component<PlayGamesServices>();
    if (first_games) {
        register_object(w.engine, "PlayGamesServices", games);
    }

    platform::SceneObject& reminders = w.engine.create_object("Notifications");
    reminders.add_component<Notifications>().display_name = w.settings.display_name;
    register_object(w.engine, "Notifications", reminders);

    platform::SceneObject& store = w.engine.create_object("Store");
    store.add_component<Store>().show_coins = links::show_coins_popped;
    if (first_store) {
        register_object(w.engine, "Store", store);
    }
}

} // namespace yatzy::menu_scene
