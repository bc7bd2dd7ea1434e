// The controller of the menu's records screen: the player's figures (matches played, won and
// lost, the win rate, the best and mean totals, the Yatzy marks, the longest run of wins), a chart
// of the last 50 matches' totals against the opponent's and the distribution of the player's
// totals, all read from the store when the screen opens. One per menu scene (a second removes
// itself), reached through `instance`; the scene owns every object it refers to and lays them out.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace platform {
class FieldTable;
class Image;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

class Stats : public platform::Component {
public:
    // --- fields (the scene wires the objects)
    static Stats* instance;
    // Its fields by name and kind (progress/stats_fields.cpp): what tools read and the objects
    // registered.
    static const platform::FieldTable& fields();
    platform::SceneObject* stats_panel = nullptr; // the full-screen records screen
    platform::Label* played_text = nullptr;
    platform::Label* won_text = nullptr;
    platform::Label* lost_text = nullptr;
    platform::Label* rate_text = nullptr; // the win rate, "%" after it
    platform::Label* best_text = nullptr;
    platform::Label* mean_text = nullptr; // rounded to a whole number
    platform::Label* yatzy_text = nullptr;
    platform::Label* run_text = nullptr; // the longest run of wins
    // The chart of the last matches, oldest on the left: per match the player's and the
    // opponent's bar (images filled from the bottom, the fill their share of `chart_top`), and a
    // mark shown instead of both for a match left before its end.
    std::vector<platform::Image*> my_bars;
    std::vector<platform::Image*> op_bars;
    std::vector<platform::SceneObject*> left_marks;
    platform::Label* chart_top_text = nullptr;    // the total at the chart's top line
    platform::Label* chart_mid_text = nullptr;    // half of it, at the middle line
    platform::SceneObject* chart_empty = nullptr; // shown while no match is kept
    // The distribution: per band a bar (filled as its share of the largest band) and its count.
    std::vector<platform::Image*> band_bars;
    std::vector<platform::Label*> band_texts;
    int chart_top = 0; // as the last opening set it

    void awake() override;
    void on_destroy() override;

    void open();
    void close();
    // Reads the store into every label and bar.
    void refresh();
};

// The total at the chart's top line: the largest total shown, rounded up to a multiple of 50,
// and at least 100.
int chart_top_for(int largest_total);

} // namespace yatzy
