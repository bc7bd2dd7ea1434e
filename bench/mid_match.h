// How the frame benchmarks reach the game scene mid-match: rounds played by clicks as a player
// would, each waiting for the opponent's turn to hand the dice back, and the player's dice thrown
// again for a frame with the dice rolling. Shared by the headless and the desktop benchmarks.
#pragma once

#include "platform/backends/headless/headless_backend.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

#include "match/dice.h"
#include "match/game_manager.h"
#include "scenes/content.h"
#include "scenes/scenes.h"

#include <memory>
#include <string>

namespace bench {

// The checkout's content and settings, read once for every engine a benchmark makes.
inline const std::shared_ptr<const yatzy::AppData>& app_data() {
    static const auto app =
        std::make_shared<const yatzy::AppData>(yatzy::load_app_data(yatzy::built_assets_dir()));
    return app;
}

// The player rolls, writes category `round`, and the opponent takes its turn.
inline void play_round(platform::HeadlessBackend& backend, int round) {
    const auto click = [&backend](const std::string& name) {
        if (platform::SceneObject* o = backend.engine().registry().find(name)) {
            backend.click(*o);
        }
    };
    click("GameManager.roll_button");
    backend.advance(2.0);
    click("GameManager.writers[" + std::to_string(round) + "]");
    backend.advance(0.2);
    click("GameManager.play_button");
    for (int i = 0; i < 60 * 40; ++i) {
        backend.frame();
        const auto* gm = yatzy::GameManager::instance;
        const auto* roll = gm != nullptr ? gm->roll_button : nullptr;
        if (gm != nullptr && gm->turn == yatzy::GameManager::Turn::Player && roll &&
            roll->get_component<platform::Button>()->interactable) {
            break;
        }
    }
}

// Throws the player's five dice again (the animation of a roll, without the match's rules).
inline void throw_player_dice() {
    for (yatzy::Dice* d : yatzy::GameManager::instance->dice_list) {
        d->roll_the_dice(-1);
    }
}

} // namespace bench
