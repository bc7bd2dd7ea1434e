// The sheet labels read into a SheetPosition: an empty label is a free cell, a number a written
// score; the sums, ticks and totals come from the match controller, which keeps them as it
// writes.
#include "match/sheet_position.h"

#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

#include "match/game_manager.h"

#include <bit>
#include <charconv>
#include <vector>

namespace yatzy {

namespace {

SideSheet read_side(const std::vector<platform::Label*>& labels, int upper_sum,
                    const platform::SceneObject* tick, int total) {
    SideSheet s;
    s.scores.fill(SideSheet::free_score);
    for (std::size_t c = 0; c < s.scores.size(); ++c) {
        const platform::Label* label = c < labels.size() ? labels[c] : nullptr;
        if (label != nullptr && label->text.empty()) {
            continue; // free
        }
        s.written = static_cast<std::uint16_t>(s.written | (1u << c));
        if (label == nullptr) {
            continue; // no cell: nothing to write there, nothing written
        }
        int v = 0;
        const char* begin = label->text.data();
        const char* end = begin + label->text.size();
        const auto [at, ec] = std::from_chars(begin, end, v);
        if (ec != std::errc() || at != end) {
            if (s.unreadable.empty()) {
                s.unreadable = label->text;
            }
            v = 0;
        }
        s.scores[c] = v;
    }
    s.upper_sum = upper_sum;
    s.upper_bonus = tick != nullptr && tick->active_self();
    s.total = total;
    return s;
}

} // namespace

bool SideSheet::is_free(int category) const {
    return category >= 0 && category < rules::category_count && ((written >> category) & 1u) == 0;
}

int SideSheet::free_count() const {
    return rules::category_count - std::popcount(static_cast<unsigned>(written));
}

SheetPosition read_sheets(const GameManager& gm) {
    SheetPosition p;
    p.player = read_side(gm.main_my_texts, gm.my_bonus_score, gm.my_tick, gm.my_score);
    p.opponent = read_side(gm.main_op_texts, gm.op_bonus_score, gm.bot_tick, gm.op_score);
    p.yatzy_bonus = gm.player_yatzy;
    return p;
}

} // namespace yatzy
