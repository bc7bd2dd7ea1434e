// The records' sums and ring of the last matches, written and read through the store.
#include "progress/match_records.h"

#include "platform/core/debug_log.h"
#include "platform/store/preference_store.h"

#include "base/stored_keys.h"
#include "base/stored_math.h"

#include <algorithm>
#include <string>

namespace yatzy::match_records {

namespace {

// Match results are folded into running counters and a fixed ring of slots, all held as integers
// in the preference store. Recording updates the counters first, then packs the match into the
// next slot and advances the ring; reading derives the rates and means and unpacks the slots from
// oldest to newest. Counts and ring positions are checked on the way in, so both paths cope with
// damaged values.
constexpr std::uint32_t total_mask = 0xfff;
constexpr int op_shift = 12;
constexpr std::uint32_t left_bit = 1u << 24;

// Limits a total to 12 bits; a larger or negative one would spill into the neighbouring parts of
// the packed value.
int slot_total(int total) {
    return std::clamp(total, 0, slot_total_max);
}

// A stored count, never below 0.
std::int32_t count_of(const platform::PreferenceStore& prefs, std::string_view key) {
    return std::max(prefs.get_int(key, 0), 0);
}

// A stored slot index or slot count within [0, limit]; anything else is logged and read as 0.
int bounded(const platform::PreferenceStore& prefs, platform::DebugLog& log, std::string_view key,
            int limit) {
    const std::int32_t v = prefs.get_int(key, 0);
    if (v < 0 || v > limit) {
        log.line("match_records: stored \"" + std::string(key) + "\" = " + std::to_string(v) +
                 " is out of range; read as 0");
        return 0;
    }
    return v;
}

} // namespace

// Bits 0 to 11 hold my, 12 to 23 op, and bit 24 left. Totals 250 and 180 give 250 + 180 × 4096 =
// 737530. The sign bit is never set.
std::int32_t pack(const Match& m) {
    std::uint32_t v = static_cast<std::uint32_t>(slot_total(m.my)) |
                      static_cast<std::uint32_t>(slot_total(m.op)) << op_shift;
    if (m.left) {
        v |= left_bit;
    }
    return static_cast<std::int32_t>(v);
}

Match unpack(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return Match{.my = static_cast<int>(v & total_mask),
                 .op = static_cast<int>((v >> op_shift) & total_mask),
                 .left = (v & left_bit) != 0};
}

// A total of 230 passes the floors 100, 150 and 200 and stops before 250, giving band 3; exactly
// 250 gives band 4. Negative totals stay in band 0.
int band_of(int total) {
    int band = 0;
    while (band + 1 < bands && total >= band_floor[band + 1]) {
        ++band;
    }
    return band;
}

void record(platform::PreferenceStore& prefs, platform::DebugLog& log, const Match& m) {
    namespace sm = stored_math;
    prefs.set_int(keys::records_played, sm::add(count_of(prefs, keys::records_played), 1));
    // Equal totals count as a win, while a match left early does not and so ends the run.
    if (m.won()) {
        prefs.set_int(keys::records_won, sm::add(count_of(prefs, keys::records_won), 1));
        const std::int32_t run = sm::add(count_of(prefs, keys::records_run), 1);
        prefs.set_int(keys::records_run, run);
        if (run > count_of(prefs, keys::records_best_run)) {
            prefs.set_int(keys::records_best_run, run);
        }
    } else {
        prefs.set_int(keys::records_run, 0);
    }
    if (!m.left) {
        // The sums take the whole total; the cap of 4095 applies only to the slot.
        const int total = std::max(m.my, 0);
        prefs.set_int(keys::records_finished, sm::add(count_of(prefs, keys::records_finished), 1));
        prefs.set_int(keys::records_total_sum,
                      sm::add(count_of(prefs, keys::records_total_sum), total));
        if (total > count_of(prefs, keys::records_best)) {
            prefs.set_int(keys::records_best, total);
        }
        const std::string band = keys::record_band(band_of(total));
        prefs.set_int(band, sm::add(count_of(prefs, band), 1));
    }
    const int slot = bounded(prefs, log, keys::records_next, slots - 1);
    prefs.set_int(keys::record_match(slot), pack(m));
    // Slot 49 is followed by slot 0, so a full ring overwrites its oldest match.
    prefs.set_int(keys::records_next, (slot + 1) % slots);
    prefs.set_int(keys::records_kept,
                  std::min(bounded(prefs, log, keys::records_kept, slots) + 1, slots));
}

Records read(const platform::PreferenceStore& prefs, platform::DebugLog& log) {
    Records r;
    r.played = count_of(prefs, keys::records_played);
    // Capping wins at matches played keeps the losses from going negative and the rate within 100.
    r.won = std::min(count_of(prefs, keys::records_won), r.played);
    r.lost = r.played - r.won;
    if (r.played > 0) {
        // Adding half the divisor rounds to nearest: 2 wins of 3 give 403 / 6 = 67. The product
        // needs 64 bits for large counts.
        r.win_rate = static_cast<int>((static_cast<std::int64_t>(r.won) * 200 + r.played) /
                                      (static_cast<std::int64_t>(r.played) * 2));
    }
    r.finished = count_of(prefs, keys::records_finished);
    r.best = count_of(prefs, keys::records_best);
    if (r.finished > 0) {
        const std::int64_t sum = count_of(prefs, keys::records_total_sum);
        r.mean = static_cast<std::int32_t>((sum * 2 + r.finished) / (std::int64_t{r.finished} * 2));
    }
    r.best_run = count_of(prefs, keys::records_best_run);
    for (int b = 0; b < bands; ++b) {
        r.band_counts[static_cast<std::size_t>(b)] = count_of(prefs, keys::record_band(b));
    }
    const int kept = bounded(prefs, log, keys::records_kept, slots);
    const int next = bounded(prefs, log, keys::records_next, slots - 1);
    for (int i = kept; i > 0; --i) {
        // Adding slots keeps the remainder from going negative: with next 2 and 5 kept, the order
        // is 47, 48, 49, 0, 1.
        const int slot = (next - i + slots) % slots;
        r.last.push_back(unpack(prefs.get_int(keys::record_match(slot), 0)));
    }
    return r;
}

} // namespace yatzy::match_records
