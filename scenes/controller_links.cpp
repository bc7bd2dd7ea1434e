// The links from controllers to those in folders above them, each through `instance`.
#include "scenes/controller_links.h"

#include "platform/scene_object.h"

#include "match/game_manager.h"
#include "progress/daily_reward.h"
#include "progress/menu.h"
#include "progress/pop_ups.h"

namespace yatzy::links {

bool open_end_panel() {
    if (PopUps* pop_ups = PopUps::instance) {
        pop_ups->open_winlost_panel();
        return true;
    }
    return false;
}

bool end_panel_shown() {
    const PopUps* pop_ups = PopUps::instance;
    return pop_ups != nullptr && pop_ups->winlost_panel != nullptr &&
           pop_ups->winlost_panel->active_self();
}

bool show_coins() {
    if (Menu* menu = Menu::instance) {
        menu->coins_to_k();
        return true;
    }
    return false;
}

bool show_coins_popped() {
    if (Menu* menu = Menu::instance) {
        menu->coins_to_k();
        menu->pop_coins_go();
        return true;
    }
    return false;
}

bool open_not_enough() {
    if (Menu* menu = Menu::instance) {
        menu->open_not_enough();
        return true;
    }
    return false;
}

bool grant_extra_roll() {
    if (GameManager* gm = GameManager::instance) {
        gm->extra_roll();
        return true;
    }
    return false;
}

bool double_daily_gift() {
    if (DailyReward* reward = DailyReward::instance) {
        reward->give_double_reward();
        return true;
    }
    return false;
}

} // namespace yatzy::links
