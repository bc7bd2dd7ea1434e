// The links from controllers to those in folders above them, each through `instance`.
#include "scenes/controller_links.h"

#include "platform/core/scene_object.h"

#include "match/game_manager.h"
#include "progress/daily_reward.h"
#include "progress/menu.h"
#include "progress/pop_ups.h"

namespace yatzy::links {

namespace {

// Runs `ask` on the controller when one is running; says whether one was.
template <class Controller, class Ask>
bool on(Controller* instance, Ask ask) {
    if (instance == nullptr) {
        return false;
    }
    ask(*instance);
    return true;
}

} // namespace

bool open_end_panel() {
    return on(PopUps::instance, [](PopUps& p) { p.open_winlost_panel(); });
}

bool end_panel_shown() {
    const PopUps* pop_ups = PopUps::instance;
    return pop_ups != nullptr && pop_ups->winlost_panel != nullptr &&
           pop_ups->winlost_panel->active_self();
}

bool show_coins() {
    return on(Menu::instance, [](Menu& m) { m.coins_to_k(); });
}

bool show_coins_popped() {
    return on(Menu::instance, [](Menu& m) {
        m.coins_to_k();
        m.pop_coins_go();
    });
}

bool open_not_enough() {
    return on(Menu::instance, [](Menu& m) { m.open_not_enough(); });
}

bool grant_extra_roll() {
    return on(GameManager::instance, [](GameManager& gm) { gm.extra_roll(); });
}

bool double_daily_gift() {
    return on(DailyReward::instance, [](DailyReward& r) { r.give_double_reward(); });
}

} // namespace yatzy::links
