// The menu's records screen with its controller: eight figures in two rows of tiles, the chart of
// the last 50 matches (the player's bar in gold beside the opponent's in slate, a grey dot for a
// match left before its end, the total of the top and middle lines at the left; a match takes a
// tenth of the plot until more than ten are shown), the distribution of the player's totals in
// seven bands, and the back button. A full-screen cover in the night of the felt in use, shown
// and hidden at once; everything is drawn from plates and labels.
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "progress/match_records.h"
#include "progress/menu.h"
#include "progress/stats.h"
#include "scenes/chart_columns.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/shape_layout.h"
#include "scenes/table_background.h"
#include "scenes/ui_kit.h"

#include <array>
#include <string>

namespace yatzy::menu_scene {

namespace {

namespace palette = ui::palette;

// White at alpha 22 of 255 lets the cover's colour show through. The same tint backs the eight
// figure tiles and the empty wells of the distribution, so a change here touches both.
constexpr platform::Color tile_color = platform::Color::rgb255(255, 255, 255, 22);
constexpr platform::Color chart_paper = platform::Color::rgb255(250, 247, 238);
constexpr platform::Color grid_line = platform::Color::rgb255(40, 44, 52, 40);
// Shared by the player's chart bars, the legend key and the distribution columns, so the player's
// figures keep one colour across the screen.
constexpr platform::Color my_bar = platform::Color::rgb255(222, 150, 20);
constexpr platform::Color op_bar = platform::Color::rgb255(96, 112, 136);
constexpr platform::Color left_dot = platform::Color::rgb255(170, 170, 170);

// The chart's plot: its left edge, width, base line and height, in the chart card's units.
constexpr float plot_left = -400.0f;
// The plot runs from -400 to 460 on a card that reaches 500 each side; the wider margin on the
// left holds the axis totals.
constexpr float plot_width = 860.0f;
constexpr float plot_base = -170.0f;
// With the base at -170 the plot's top is 170, which leaves 50 units of the 440-high card above
// and below it.
constexpr float plot_height = 340.0f;
// The distribution's plot.
constexpr float bands_base = -250.0f;
constexpr float bands_height = 190.0f;
// Wells are 100 wide, so 26 units stay between them, and the 124-wide captions just fit the pitch.
constexpr float band_pitch = 126.0f;

// The order must match the bands' indices, because build_bands pairs caption, bar and count by
// position. If the number of bands grew without a new string here, the last entries would be null
// pointers.
constexpr std::array<const char*, match_records::bands> band_captions = {
    "0-99", "100-149", "150-199", "200-249", "250-299", "300-349", "350+"};

// Returns the value label rather than the tile, since the number is what changes later; the
// caption is fixed once built. Both labels are children of the tile, so their positions are
// relative to its centre.
platform::Label& figure(platform::SceneObject& panel, const std::string& name, platform::Vec2 at,
                        const char* caption) {
    platform::SceneObject& tile = ui::plate(panel, name, at, {240.0f, 150.0f}, tile_color, 26.0f);
    ui::text(tile, "caption", {0.0f, -44.0f}, {230.0f, 40.0f}, caption,
             {.font_size = 26.0f, .color = palette::mint, .bold = true});
    return ui::text(tile, "value", {0.0f, 18.0f}, {230.0f, 80.0f}, "0",
                    {.font_size = 64.0f, .color = palette::white, .bold = true});
}

// A bar of a chart, filled from the bottom; its rectangle covers the whole height it may reach.
platform::Image& bar(platform::SceneObject& parent, const std::string& name, float x, float base,
                     float height, float width, platform::Color color) {
    // A plate is placed by its centre, so half the height is added to stand its lower edge on the
    // base: for the chart, -170 + 170 puts the centre at 0.
    platform::SceneObject& o =
        ui::plate(parent, name, {x, base + height * 0.5f}, {width, height}, color, 2.0f);
    auto* image = o.get_component<platform::Image>();
    image->fill_method = platform::Image::FillMethod::Vertical;
    // An empty fill hides the bar until a share from 0 to 1 is set. The rectangle keeps its size,
    // so a value is shown by changing this share and not the layout.
    image->fill_amount = 0.0f;
    return *image;
}

// The caption becomes part of both object names, so the keys on one parent stay distinct. The text
// box is centred 90 right of the key and is 140 wide, so its left-aligned words start at x + 20, 7
// units past the key's edge.
void legend(platform::SceneObject& on, float x, platform::Color color, const char* caption) {
    ui::plate(on, std::string("key_") + caption, {x, 0.0f}, {26.0f, 26.0f}, color, 6.0f);
    ui::text(on, std::string("key_text_") + caption, {x + 90.0f, 0.0f}, {140.0f, 40.0f}, caption,
             {.font_size = 26.0f,
              .color = palette::mint,
              .bold = true,
              .align = platform::Label::Align::Left});
}

void build_figures(platform::SceneObject& panel, Stats& stats) {
    struct Figure {
        const char* name;
        const char* caption;
        // A pointer to a member of Stats, which lets one loop fill eight different label fields.
        platform::Label* Stats::*field;
    };

    // The order decides the place: the first four entries make the upper row, the rest the lower
    // one.
    constexpr std::array<Figure, 8> figures = {{
        {"played_text", "PLAYED", &Stats::played_text},
        {"won_text", "WON", &Stats::won_text},
        {"lost_text", "LOST", &Stats::lost_text},
        {"rate_text", "WIN RATE", &Stats::rate_text},
        {"best_text", "BEST", &Stats::best_text},
        {"mean_text", "MEAN", &Stats::mean_text},
        {"yatzy_text", "YATZY MARKS", &Stats::yatzy_text},
        {"run_text", "LONGEST RUN", &Stats::run_text},
    }};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // Columns fall at -390, -130, 130 and 390, leaving 20 units between 240-wide tiles. Entry
        // 5, MEAN, has i % 4 = 1 and so stands at x = -130 in the lower row.
        const float x = -390.0f + 260.0f * static_cast<float>(i % 4);
        const float y = i < 4 ? 610.0f : 440.0f;
        platform::Label& value = figure(panel, figures[i].name, {x, y}, figures[i].caption);
        stats.*figures[i].field = &value;
    }
}

void build_chart(platform::SceneObject& panel, Stats& stats) {
    platform::SceneObject& head = panel.create_child("chart_head");
    head.set_local_position({0.0f, 300.0f, 0.0f});
    ui::text(head, "caption", {-250.0f, 0.0f}, {500.0f, 50.0f}, "LAST 50 MATCHES",
             {.font_size = 34.0f,
              .color = palette::gold,
              .bold = true,
              .align = platform::Label::Align::Left});
    legend(head, 0.0f, my_bar, "YOU");
    legend(head, 130.0f, op_bar, "OPPONENT");
    legend(head, 330.0f, left_dot, "LEFT");

    platform::SceneObject& chart =
        ui::plate(panel, "chart", {0.0f, 40.0f}, {1000.0f, 440.0f}, chart_paper, 30.0f);
    const ui::TextStyle axis{.font_size = 24.0f,
                             .color = palette::ink_soft,
                             .bold = true,
                             .align = platform::Label::Align::Right};
    const std::array<std::pair<float, platform::Label * Stats::*>, 3> lines = {
        {{1.0f, &Stats::chart_top_text}, {0.5f, &Stats::chart_mid_text}, {0.0f, nullptr}}};
    for (const auto& [share, field] : lines) {
        const float y = plot_base + plot_height * share;
        ui::plate(chart, "line", {plot_left + plot_width * 0.5f, y}, {plot_width, 3.0f}, grid_line);
        platform::Label& value = ui::text(chart, "axis", {plot_left - 50.0f, y}, {80.0f, 30.0f},
                                          field != nullptr ? "" : "0", axis);
        if (field != nullptr) {
            stats.*field = &value;
        }
    }
    // The columns are placed by how many matches the chart shows (ChartColumns).
    auto& columns = chart.add_component<ChartColumns>();
    columns.plot_left = plot_left;
    columns.plot_width = plot_width;
    for (int c = 0; c < match_records::slots; ++c) {
        platform::Image& mine = bar(chart, "my_bar", 0.0f, plot_base, plot_height, 1.0f, my_bar);
        platform::Image& theirs = bar(chart, "op_bar", 0.0f, plot_base, plot_height, 1.0f, op_bar);
        platform::SceneObject& dot = ui::plate(chart, "left_mark", {0.0f, plot_base + 10.0f},
                                               {12.0f, 12.0f}, left_dot, 6.0f);
        dot.set_active(false);
        stats.my_bars.push_back(&mine);
        stats.op_bars.push_back(&theirs);
        stats.left_marks.push_back(&dot);
        columns.columns.push_back({&mine.object(), &theirs.object(), &dot});
    }
    columns.arrange(match_records::slots);
    platform::Label& empty = ui::text(chart, "empty", {30.0f, 85.0f}, {760.0f, 120.0f},
                                      "No match yet. Each match you finish or leave appears here.",
                                      {.font_size = 34.0f, .color = palette::ink_soft});
    stats.chart_empty = &empty.object();
}

void build_bands(platform::SceneObject& panel, Stats& stats) {
    ui::text(panel, "bands_caption", {-250.0f, -250.0f}, {500.0f, 50.0f}, "YOUR TOTALS",
             {.font_size = 34.0f,
              .color = palette::gold,
              .bold = true,
              .align = platform::Label::Align::Left});
    // Wells, bars, counts and captions share this parent, so the whole distribution moves as one
    // piece in landscape.
    platform::SceneObject& plot = panel.create_child("bands");
    plot.set_local_position({0.0f, -300.0f, 0.0f});
    for (int b = 0; b < match_records::bands; ++b) {
        // Integer division makes the middle band zero: with seven bands the factors run from -3 to
        // 3 and x from -378 to 378. An even number of bands would stand off centre.
        const float x = band_pitch * static_cast<float>(b - match_records::bands / 2);
        const std::size_t i = static_cast<std::size_t>(b);
        ui::plate(plot, "well", {x, bands_base + bands_height * 0.5f}, {100.0f, bands_height},
                  tile_color, 10.0f);
        platform::Image& column =
            bar(plot, "band_bar", x, bands_base, bands_height, 100.0f, my_bar);
        // Replaces the small radius that bar() gives, so a full column has the same corners as the
        // well behind it.
        column.corner_radius = 10.0f;
        platform::Label& count =
            ui::text(plot, "count", {x, bands_base + bands_height + 30.0f}, {120.0f, 44.0f}, "0",
                     {.font_size = 34.0f, .color = palette::white, .bold = true});
        ui::text(plot, "band", {x, bands_base - 30.0f}, {124.0f, 36.0f}, band_captions[i],
                 {.font_size = 24.0f, .color = palette::mint, .bold = true});
        // Both lists are filled in band order, so an index picks the bar and the count of the same
        // band.
        stats.band_bars.push_back(&column);
        stats.band_texts.push_back(&count);
    }
}

// On a landscape window the figures stand over the totals on the left and the chart of the last
// matches on the right, both scaled up; the title and the back button stay at the top and the
// bottom. Its own object, so it is arranged while the panel is hidden too.
void arrange_records_for_landscape(platform::Engine& engine, platform::SceneObject& panel) {
    constexpr float title_room = 250.0f; // the title's and the back button's rows
    constexpr float figures_lift = -308.0f;
    constexpr float bands_lift = 222.0f; // up under the figures
    constexpr float chart_lift = -72.0f;
    auto& shape = engine.create_object("RecordsShape").add_component<ShapeLayout>();
    shape.top_band = title_room;
    shape.bottom_band = title_room;
    shape.max_column_width = 1500.0f;
    shape.one_scale = true;
    shape.left = {.size = {1040.0f, 760.0f}, .max_scale = 1.3f};
    shape.right = {.size = {1040.0f, 520.0f}, .max_scale = 1.3f};
    for (std::size_t i = 0; i < panel.child_count(); ++i) {
        platform::SceneObject& part = panel.child(i);
        const std::string& name = part.name();
        if (name == "chart_head" || name == "chart") {
            shape.add(part, ShapeLayout::Column::Right, chart_lift);
        } else if (name == "bands_caption" || name == "bands") {
            shape.add(part, ShapeLayout::Column::Left, bands_lift);
        } else if (name != "title" && name != "back") {
            shape.add(part, ShapeLayout::Column::Left, figures_lift); // the eight figures
        }
    }
    // On a canvas narrower than 1080 units (a phone taller than 16:9) the screen's contents shrink
    // to its width.
    shape.fit_children_in_portrait(panel, ShapeLayout::Fit::Centre);
    shape.arrange(engine.camera().visible_size());
}

} // namespace

void build_records(Wiring& w) {
    platform::SceneObject& controller = w.engine.create_object("Stats");
    auto& stats = controller.add_component<Stats>();
    register_object(w.engine, "Stats", controller);

    // The night of the felt in use (the green felt's is the palette's night).
    platform::SceneObject& panel = ui::cover(w.engine, "stats_panel", palette::night);
    w.background.add(*panel.get_component<platform::Image>(), night_shade);
    ui::text(panel, "title", {0.0f, 790.0f}, {900.0f, 110.0f}, "RECORDS",
             {.font_size = 84.0f, .color = palette::gold, .bold = true});
    build_figures(panel, stats);
    build_chart(panel, stats);
    build_bands(panel, stats);
    platform::Button& back =
        ui::button(panel, "back", {0.0f, -790.0f}, {480.0f, 140.0f}, palette::gold, "BACK",
                   {.font_size = 56.0f, .color = palette::brown_ink, .bold = true});
    back.add_listener([&stats] { stats.close(); });
    register_object(w.engine, "Stats.close", back.object());
    arrange_records_for_landscape(w.engine, panel);
    stats.stats_panel = &panel;
    platform::register_fields(w.engine.registry(), Stats::fields(), &stats);
}

} // namespace yatzy::menu_scene
