// The score sheet: a paper panel with a caption column, the player's column of cells (each a
// Writer with its preview and sheet labels) and the opponent's column of sheet labels, and the
// upper-sum row with both bonus ticks between the upper and the lower section.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/label.h"

#include "match/game_manager.h"
#include "match/scoring.h"
#include "match/sheet_position.h"
#include "match/writer.h"
#include "rules/sheet_rules.h"
#include "scenes/content.h"
#include "scenes/game_scene_parts.h"
#include "scenes/ui_kit.h"

#include <functional>

namespace yatzy::game_scene {

namespace {

using ui::TextStyle;
namespace palette = ui::palette;

// The upper sum's caption ("Bonus at 63: +35") and its tick's "+35" state the rule.
static_assert(rules::upper_bonus_from == 63 && rules::upper_bonus == 35);

// Layout of the sheet in canvas units; x are world positions, rows are placed by row_y.
constexpr float sheet_y = 95.0f;
constexpr float sheet_height = 1010.0f;
constexpr float first_row_y = 515.0f;
constexpr float row_pitch = 68.0f;
constexpr float cell_height = 58.0f;
// The caption plate, which the hint pulses to 1.3 times its size, stays on the canvas at its peak.
constexpr float caption_x = -265.0f;
constexpr float caption_width = 410.0f;
constexpr float my_x = 105.0f;
constexpr float op_x = 365.0f;
constexpr float column_width = 230.0f;
// The player's cell spans the caption plate and the player's chip.
constexpr float cell_left = caption_x - caption_width * 0.5f;
constexpr float cell_right = my_x + column_width * 0.5f;
constexpr float cell_x = (cell_left + cell_right) * 0.5f;
constexpr float cell_width = cell_right - cell_left;

// The sheet-local height of a category's row; the upper-sum row follows Sixes.
float row_y(int category) {
    const int slot = category <= scoring::sixes ? category : category + 1;
    return first_row_y - row_pitch * static_cast<float>(slot) - sheet_y;
}

constexpr float upper_sum_y = first_row_y - row_pitch * 6.0f - sheet_y;

// What a tap on a cell runs, with the cell's argument.
std::function<void()> cell_operation(Writer& cell, int category) {
    switch (category) {
    case scoring::three_of_a_kind:
        return [&cell] { cell.get_x_kat(3); };
    case scoring::four_of_a_kind:
        return [&cell] { cell.get_x_kat(4); };
    case scoring::full_house:
        return [&cell] { cell.get_fullhouse(); };
    case scoring::small_straight:
        return [&cell] { cell.get_small(); };
    case scoring::large_straight:
        return [&cell] { cell.get_large(); };
    case scoring::yatzy:
        return [&cell] { cell.yahtzee(); };
    case scoring::chance:
        return [&cell] { cell.get_all_sum(); };
    default:
        return [&cell, category] { cell.get_one_values(category + 1); };
    }
}

// The chosen cell's look: the player's chip turns pale gold with a frame of the chosen colour and
// its number bold, so what PLAY will write reads at a glance; back to the chip's own look once the
// choice goes or the cell is written.
class ChosenCellLook : public platform::Component {
public:
    const Writer* cell = nullptr;
    const platform::Label* written = nullptr;
    platform::Image* chip = nullptr;
    platform::Label* preview = nullptr;

    void update(float /*dt*/) override {
        const bool chosen = cell->chosen && written->text.empty();
        if (chosen == shown_) {
            return;
        }
        shown_ = chosen;
        chip->color = chosen ? palette::pale_gold : palette::my_cell;
        chip->outline_width = chosen ? 6.0f : 0.0f;
        chip->outline_color = chosen_color;
        preview->bold = chosen;
    }

private:
    bool shown_ = false;
};

// One category: the player's cell (its first child, the caption plate, is what the hint pulses;
// its second, the player's chip, holds the preview and the sheet label) and the opponent's chip.
platform::Button& build_row(Wiring& w, platform::SceneObject& sheet, int category) {
    const auto c = static_cast<std::size_t>(category);
    const float y = row_y(category);

    platform::SceneObject& row = sheet.create_child("cell_" + std::to_string(category));
    row.set_local_position({cell_x, y, 0.0f});
    row.set_size({cell_width, cell_height});
    auto& cell = row.add_component<Writer>();
    cell.index = category;
    auto& tap = row.add_component<platform::Button>();
    tap.add_listener(cell_operation(cell, category));

    platform::SceneObject& caption_plate =
        ui::plate(row, "caption_plate", {caption_x - cell_x, 0.0f}, {caption_width, cell_height},
                  palette::white, 14.0f);
    ui::text(caption_plate, "caption", {10.0f, 0.0f}, {caption_width - 40.0f, cell_height},
             w.content.category_captions.at(c),
             {.font_size = 34.0f, .color = palette::ink, .align = platform::Label::Align::Left});

    platform::SceneObject& chip = ui::plate(row, "my_chip", {my_x - cell_x, 0.0f},
                                            {column_width, cell_height}, palette::my_cell, 14.0f);
    platform::Label& preview = ui::text(chip, "preview", {0.0f, 0.0f}, {column_width, cell_height},
                                        "", {.font_size = 38.0f, .color = palette::white});
    platform::Label& mine =
        ui::text(chip, "written", {0.0f, 0.0f}, {column_width, cell_height}, "",
                 {.font_size = 42.0f, .color = palette::pale_gold, .bold = true});
    cell.text = &preview;
    auto& look = row.add_component<ChosenCellLook>();
    look.cell = &cell;
    look.written = &mine;
    look.chip = chip.get_component<platform::Image>();
    look.preview = &preview;

    platform::SceneObject& op_chip =
        ui::plate(sheet, "op_chip_" + std::to_string(category), {op_x, y},
                  {column_width, cell_height}, palette::op_cell, 14.0f);
    platform::Label& theirs =
        ui::text(op_chip, "written", {0.0f, 0.0f}, {column_width, cell_height}, "",
                 {.font_size = 42.0f, .color = palette::white, .bold = true});

    w.gm.writers.push_back(&cell);
    w.gm.preview_texts.push_back(&preview);
    w.gm.main_my_texts.push_back(&mine);
    w.gm.main_op_texts.push_back(&theirs);
    return tap;
}

// The upper sum of one side with its bonus tick ("+35", shown once the bonus is granted).
void build_upper_sum(Wiring& w, platform::SceneObject& sheet, float x, bool mine) {
    platform::Label& sum = ui::text(sheet, mine ? "my_upper_sum" : "op_upper_sum",
                                    {x - 45.0f, upper_sum_y}, {130.0f, cell_height}, "0",
                                    {.font_size = 40.0f, .color = palette::ink, .bold = true});
    platform::SceneObject& tick =
        ui::plate(sheet, mine ? "my_tick" : "bot_tick", {x + 70.0f, upper_sum_y}, {88.0f, 46.0f},
                  palette::bonus_green, 23.0f);
    ui::text(tick, "plus", {0.0f, 0.0f}, {88.0f, 46.0f}, "+35",
             {.font_size = 30.0f, .color = palette::white, .bold = true});
    tick.set_active(false);
    const std::string side = mine ? "my" : "bot";
    if (mine) {
        w.gm.bonus_my_sum_text = &sum;
        w.gm.my_tick = &tick;
    } else {
        w.gm.bonus_bot_sum_text = &sum;
        w.gm.bot_tick = &tick;
    }
}

} // namespace

void build_sheet(Wiring& w) {
    platform::SceneObject& sheet = w.engine.create_object("sheet");
    sheet.set_local_position({0.0f, sheet_y, 0.0f});
    sheet.set_tag("size");
    ui::plate(sheet, "paper", {0.0f, 0.0f}, {1040.0f, sheet_height}, palette::paper, 36.0f);

    const float head_y = sheet_height * 0.5f - 34.0f;
    const TextStyle head{.font_size = 30.0f, .color = palette::ink_soft, .bold = true};
    ui::text(sheet, "category_head", {caption_x, head_y}, {caption_width, 44.0f}, "CATEGORY", head);
    ui::text(sheet, "my_head", {my_x, head_y}, {column_width, 44.0f}, "YOU", head);
    ui::text(sheet, "op_head", {op_x, head_y}, {column_width, 44.0f}, "OPPONENT", head);

    std::vector<platform::Button*> cells;
    for (int c = 0; c < scoring::category_count; ++c) {
        cells.push_back(&build_row(w, sheet, c));
    }

    platform::SceneObject& bonus_plate =
        ui::plate(sheet, "upper_sum_plate", {caption_x, upper_sum_y}, {caption_width, cell_height},
                  palette::mint, 14.0f);
    ui::text(bonus_plate, "caption", {10.0f, 0.0f}, {caption_width - 40.0f, cell_height},
             "Bonus at 63: +35",
             {.font_size = 30.0f,
              .color = palette::ink,
              .bold = true,
              .align = platform::Label::Align::Left});
    build_upper_sum(w, sheet, my_x, true);
    build_upper_sum(w, sheet, op_x, false);

    // Arrow keys move through the cells and Enter taps the one in focus.
    // A written cell is passed over, and the focus leaves it as it is written.
    auto& focus = sheet.add_component<platform::FocusList>();
    focus.set_buttons(cells);
    GameManager& gm = w.gm;
    focus.is_spent = [&gm](int i) {
        if (i < 0 || i >= rules::category_count) {
            return false;
        }
        // Written, or on its way: the chosen cell while the dice fly to it.
        const auto k = static_cast<std::size_t>(i);
        const bool flying =
            k < gm.writers.size() && gm.writers[k]->chosen && gm.is_player_marking();
        return flying || !read_sheets(gm).player.is_free(i);
    };
}

} // namespace yatzy::game_scene
