// Both sides' dice: five large dice of the player above the buttons (a tap holds or releases
// one; keys 1 to 5 do the same) and five smaller dice of the opponent on its panel's place.
// Each die stands in a slot beside its lock light, so the light stays flat while the die turns.
// The dice rest at scale 0 until their side's first throw.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/world/mesh_renderer.h"

#include "match/bot.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "scenes/game_scene_parts.h"
#include "scenes/ui_kit.h"

#include <array>
#include <memory>

namespace yatzy::game_scene {

namespace {

struct Side {
    const char* root;
    float y;
    float first_x;
    float pitch;
    float die_size;
    std::shared_ptr<platform::Material> material;
};

constexpr std::array<platform::Key, 5> die_keys = {platform::Key::Num1, platform::Key::Num2,
                                                   platform::Key::Num3, platform::Key::Num4,
                                                   platform::Key::Num5};

Dice& build_die(platform::SceneObject& row, const Side& side, std::size_t i) {
    platform::SceneObject& slot = row.create_child("slot_" + std::to_string(i));
    slot.set_local_position({side.first_x + side.pitch * static_cast<float>(i), side.y, 0.0f});

    // The hold marker: a dark plate with a thick gold frame around the die, which reads against
    // every dice theme, light or dark faced, yellow included.
    const float light_size = side.die_size * 1.3f;
    platform::SceneObject& light =
        ui::plate(slot, "lock_light", {0.0f, 0.0f}, {light_size, light_size}, ui::palette::ink,
                  light_size * 0.22f);
    auto& marker = *light.get_component<platform::Image>();
    marker.color.a = 0.0f;
    marker.outline_width = side.die_size * 0.09f;
    marker.outline_color = ui::palette::gold;
    light.set_active(false);

    platform::SceneObject& die = slot.create_child("die");
    // In front of the table's plane, so the whole cube shows over the felt.
    die.set_local_position({0.0f, 0.0f, side.die_size * 0.6f});
    die.set_local_scale(0.0f);
    auto& mesh = die.add_component<platform::MeshRenderer>();
    mesh.mesh = "die";
    mesh.model_size = side.die_size;
    mesh.material = side.material;
    auto& dice = die.add_component<Dice>();
    dice.lock_light = &light;
    return dice;
}

} // namespace

void build_dice(Wiring& w) {
    // Both sides start in card theme 0; the match's start puts the theme in use on them.
    auto op_material = std::make_shared<platform::Material>();
    op_material->color = ui::palette::white;
    op_material->texture = w.gm.white_texture;
    const Side op_side{"opponent_dice", 690.0f, -360.0f, 180.0f, 96.0f, op_material};
    platform::SceneObject& op_row = w.engine.create_object(op_side.root);
    for (std::size_t i = 0; i < 5; ++i) {
        Dice& die = build_die(op_row, op_side, i);
        w.gm.op_dice_list.push_back(&die);
        w.bot.dice_list.push_back(&die);
        register_object(w.engine, indexed("GameManager.op_dice_list", i) + ".lock_light",
                        *die.lock_light);
    }

    auto my_material = std::make_shared<platform::Material>();
    my_material->color = ui::palette::white;
    my_material->texture = w.gm.white_texture;
    const Side my_side{"player_dice", -545.0f, -380.0f, 190.0f, 140.0f, my_material};
    platform::SceneObject& my_row = w.engine.create_object(my_side.root);
    for (std::size_t i = 0; i < 5; ++i) {
        Dice& die = build_die(my_row, my_side, i);
        platform::SceneObject& o = die.object();
        o.set_size({150.0f, 150.0f});
        // A hold or release is saved at once: a kill does not undo it.
        o.add_component<platform::Button>().add_listener([&die] {
            die.lock_unlock();
            if (GameManager::instance != nullptr) {
                GameManager::instance->save_turn();
            }
        });
        o.add_component<platform::KeyShortcut>(die_keys[i]);
        w.gm.dice_list.push_back(&die);
        register_object(w.engine, indexed("GameManager.dice_list", i) + ".lock_light",
                        *die.lock_light);
    }
}

} // namespace yatzy::game_scene
