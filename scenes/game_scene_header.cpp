// The top of the table: both totals with their captions and the Yatzy emblem with its turning
// flare; and the opponent's panel, which slides down behind the sheet into the row of the
// player's dice (empty while the opponent plays) and holds the opponent's dice, so that it covers
// neither the pause and info buttons nor the coach's line under the header.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/world/mesh_renderer.h"

#include "match/bot.h"
#include "match/game_manager.h"
#include "presentation/rotate_flare_holder.h"
#include "scenes/game_scene_parts.h"
#include "scenes/table_background.h"
#include "scenes/ui_kit.h"

namespace yatzy::game_scene {

namespace {

constexpr float header_y = 868.0f;
// The opponent's panel rests here, around the opponent's dice; its holder is scaled so that 10
// local units are a full canvas height, and the panel starts 10 units up, out of sight.
constexpr float panel_rest_y = -545.0f;
constexpr float holder_scale = 192.0f;

} // namespace

void build_header(Wiring& w) {
    using ui::TextStyle;
    using ui::palette::gold;
    using ui::palette::mint;
    using ui::palette::white;
    platform::SceneObject& header = w.engine.create_object("header");
    header.set_local_position({0.0f, header_y, 0.0f});
    header.set_tag("size");

    platform::SceneObject& bar =
        ui::plate(header, "bar", {0.0f, 0.0f}, {1080.0f, 184.0f}, ui::palette::felt_dark);
    w.background.add(*bar.get_component<platform::Image>(), band_shade);
    const TextStyle caption{.font_size = 32.0f, .color = mint, .bold = true};
    const TextStyle total{.font_size = 76.0f, .color = white, .bold = true};
    ui::text(header, "my_caption", {-380.0f, 46.0f}, {300.0f, 44.0f}, "YOUR SCORE :", caption);
    platform::Label& mine =
        ui::text(header, "my_score", {-380.0f, -18.0f}, {300.0f, 84.0f}, "0", total);
    platform::Label& whose =
        ui::text(header, "whose_score", {380.0f, 46.0f}, {300.0f, 44.0f}, "THEIR SCORE :", caption);
    platform::Label& theirs =
        ui::text(header, "op_score", {380.0f, -18.0f}, {300.0f, 84.0f}, "0", total);
    w.gm.my_score_text = &mine;
    w.gm.op_score_text = &theirs;
    w.gm.whose_score = &whose;

    // The flare turns behind the emblem; the emblem shakes and grows on a Yatzy bonus.
    platform::SceneObject& flare = header.create_child("flare");
    flare.set_local_position({0.0f, 0.0f, -20.0f});
    auto& glow = flare.add_component<platform::MeshRenderer>();
    glow.mesh = "flare";
    glow.model_size = 250.0f;
    glow.material->color = platform::Color::rgb255(255, 214, 110, 150);
    flare.add_component<RotateFlareHolder>();
    register_object(w.engine, "RotateFlareHolder", flare);

    platform::SceneObject& emblem = header.create_child("yatzy_emblem");
    emblem.set_size({250.0f, 104.0f});
    ui::plate(emblem, "badge", {0.0f, 0.0f}, {250.0f, 104.0f}, ui::palette::accent, 52.0f);
    ui::text(emblem, "word", {0.0f, 0.0f}, {250.0f, 104.0f}, "YATZY",
             {.font_size = 60.0f, .color = gold, .bold = true});
    w.gm.yatzy_transform = &emblem;
}

void build_opponent_panel(Wiring& w) {
    platform::SceneObject& holder = w.engine.create_object("bot_panel_holder");
    holder.set_local_position({0.0f, panel_rest_y, 0.0f});
    holder.set_local_scale(holder_scale);

    platform::SceneObject& panel = holder.create_child("bot_panel");
    panel.set_local_position({0.0f, 10.0f, 0.0f});
    platform::SceneObject& content = panel.create_child("content");
    content.set_local_scale(1.0f / holder_scale);
    ui::plate(content, "tray", {0.0f, 0.0f}, {1040.0f, 210.0f},
              platform::Color::rgb255(12, 48, 30, 240), 40.0f);
    ui::text(content, "caption", {0.0f, 78.0f}, {900.0f, 44.0f}, "OPPONENT'S TURN",
             {.font_size = 34.0f, .color = ui::palette::gold, .bold = true});
    w.bot.bot_panel = &panel;
}

} // namespace yatzy::game_scene
