// The records screen: figures, the chart of the last matches and the distribution of totals.
#include "progress/stats.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/pop_up.h"

#include "base/stored_keys.h"
#include "progress/match_records.h"

#include <algorithm>
#include <string>

namespace yatzy {

// Fills the records screen from the store each time it opens. open() runs refresh(), which reads
// the records once, writes the figures, fixes the chart's scale in chart_top and then sizes the
// bars against it. Labels, bars and marks the scene left out are skipped, through the null tests
// in the helpers and the bounds test in at().
Stats* Stats::instance = nullptr;

namespace {

constexpr int chart_step = 50;
constexpr int chart_least = 100;

void show_number(platform::Label* label, std::int64_t value, const char* after = "") {
    if (label != nullptr) {
        label->text = std::to_string(value) + after;
    }
}

// A fill of zero or less hides the bar's object as well as emptying it; a fill above 1 is drawn as
// 1.
void set_fill(platform::Image* bar, float fill) {
    if (bar != nullptr) {
        bar->fill_amount = std::clamp(fill, 0.0f, 1.0f);
        bar->object().set_active(fill > 0.0f);
    }
}

// Gives null past the end, so the lists may differ in length and a short one just leaves its
// columns undrawn.
template <class T>
T* at(const std::vector<T*>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

} // namespace

int chart_top_for(int largest_total) {
    // Integer division after adding 49 rounds up: 130 gives 179 / 50 = 3, so 150, while 150 itself
    // stays 150. A total of 0 gives 0, which the next line lifts to 100.
    const int rounded = (std::max(largest_total, 0) + chart_step - 1) / chart_step * chart_step;
    return std::max(rounded, chart_least);
}

void Stats::awake() {
    if (instance != nullptr) {
        object().destroy();
        return;
    }
    instance = this;
}

void Stats::on_destroy() {
    // A duplicate turned away by awake() is not the registered one, so its end must not clear the
    // pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

void Stats::open() {
    refresh();
    platform::open_pop_up(stats_panel); // a full-screen cover, shown at once
}

void Stats::close() {
    platform::close_pop_up(stats_panel);
}

void Stats::refresh() {
    platform::PreferenceStore& prefs = engine().prefs();
    const match_records::Records r = match_records::read(prefs, engine().log());
    show_number(played_text, r.played);
    show_number(won_text, r.won);
    show_number(lost_text, r.lost);
    show_number(rate_text, r.win_rate, "%");
    show_number(best_text, r.best);
    show_number(mean_text, r.mean);
    // This count comes straight from its own key, not from the match records; a negative stored
    // value shows as 0.
    show_number(yatzy_text, std::max(prefs.get_int(keys::total_yatzy, 0), 0));
    show_number(run_text, r.best_run);

    int largest = 0;
    for (const match_records::Match& m : r.last) {
        largest = std::max({largest, m.my, m.op});
    }
    // Must be set before the bars are filled: share() divides by it, and the minimum of 100 keeps
    // the divisor above zero.
    chart_top = chart_top_for(largest);
    show_number(chart_top_text, chart_top);
    show_number(chart_mid_text, chart_top / 2);
    if (chart_empty != nullptr) {
        chart_empty->set_active(r.last.empty());
    }
    // The newest match stands at the right end of the chart.
    const std::size_t columns = std::max({my_bars.size(), op_bars.size(), left_marks.size()});
    // With 50 columns and 3 matches, first is 47 and skipped is 0, so columns 47 to 49 show
    // matches 0 to 2. With 60 matches, first is 0 and skipped is 10, so the ten oldest are
    // dropped.
    const std::size_t first = columns - std::min(columns, r.last.size());
    const std::size_t skipped = r.last.size() - std::min(columns, r.last.size());
    for (std::size_t c = 0; c < columns; ++c) {
        const match_records::Match* m = c >= first ? &r.last[skipped + c - first] : nullptr;
        const bool finished = m != nullptr && !m->left;
        const auto share = [this](int total) {
            return static_cast<float>(total) / static_cast<float>(chart_top);
        };
        // The floor of 0.01 keeps a finished match with a total of 0 visible, since set_fill()
        // hides a bar at zero.
        set_fill(at(my_bars, c), finished ? std::max(share(m->my), 0.01f) : 0.0f);
        set_fill(at(op_bars, c), finished ? std::max(share(m->op), 0.01f) : 0.0f);
        if (platform::SceneObject* mark = at(left_marks, c)) {
            mark->set_active(m != nullptr && m->left);
        }
    }
    std::int32_t most = 0;
    for (const std::int32_t n : r.band_counts) {
        most = std::max(most, n);
    }
    for (std::size_t b = 0; b < r.band_counts.size(); ++b) {
        const std::int32_t n = r.band_counts[b];
        set_fill(at(band_bars, b),
                 most > 0 ? static_cast<float>(n) / static_cast<float>(most) : 0.0f);
        show_number(at(band_texts, b), n);
    }
}

} // namespace yatzy
