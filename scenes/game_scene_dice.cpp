// Both sides' dice: five large dice of the player above the buttons (a tap holds or releases
// one; keys 1 to 5 do the same) and five smaller dice of the opponent in the same row, on its
// panel, thrown while the player's are away. Each die stands in a slot beside its lock light, so
// the light stays flat while the die turns, on a view of its own that turns it to be seen as from
// in front of its row's middle (see face_row_centre). The dice rest at scale 0 until their side's
// first throw.
#include "platform/core/camera.h"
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

#include <algorithm>
#include <array>
#include <cmath>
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

    // In front of the table's plane, so the whole cube shows over the felt; the view turns the
    // die about its own middle.
    platform::SceneObject& view = slot.create_child("view");
    view.set_local_position({0.0f, 0.0f, side.die_size * 0.6f});
    platform::SceneObject& die = view.create_child("die");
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

void face_row_centre(platform::SceneObject& row, const platform::Camera& camera) {
    const platform::Vec3 centre = row.position();
    const float row_scale = std::max(std::abs(row.lossy_scale().x), 1e-3f);
    const float d = camera.distance();
    for (std::size_t i = 0; i < row.child_count(); ++i) {
        platform::SceneObject* view = ui::child_named(row.child(i), "view");
        if (view == nullptr) {
            continue;
        }
        const float x = row.child(i).position().x;
        const float lift = view->local_position().z;
        const float z = lift * row_scale; // the die's height over the table
        // Moved along the ray from the eye, so its middle shows over its light as a die in the
        // row's middle does; then turned by the difference between the angle the eye sees it at
        // and the angle an eye over the row's middle would.
        const float shift = -centre.x * z / d;
        const float seen = std::atan((x + shift) / (d - z));
        const float wanted = std::atan((x - centre.x) / (d - z));
        view->set_local_position({shift / row_scale, 0.0f, lift});
        view->set_local_euler({0.0f, glm::degrees(wanted - seen), 0.0f});
    }
}

void build_dice(Wiring& w) {
    // Both sides start in card theme 0; the match's start puts the theme in use on them.
    auto op_material = std::make_shared<platform::Material>();
    op_material->color = ui::palette::white;
    op_material->texture = w.gm.white_texture;
    const Side op_side{"opponent_dice", -560.0f, -360.0f, 180.0f, 112.0f, op_material};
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
    // Close enough together that the outer dice's swing away from the sheet, as their flight
    // starts, stays inside the window; far enough apart that two held dice's lights do not touch.
    const Side my_side{"player_dice", -545.0f, -370.0f, 185.0f, 140.0f, my_material};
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
