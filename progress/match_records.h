// The player's records in the preference store: every match counted adds to running sums (played,
// won, the totals of finished matches, the best total, runs of wins, a distribution of totals in
// bands) and takes one slot of a ring that keeps the last 50 matches. A match left before its end
// counts as played and lost; its half-made totals are kept in its slot but enter no best, mean or
// band. Free functions over the store, no state; the callers write them in the frame that ends
// (or leaves) the match, so the whole record lands in one store commit with the payout.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {
class DebugLog;
class PreferenceStore;
} // namespace platform

namespace yatzy::match_records {

inline constexpr int slots = 50;
inline constexpr int bands = 7;
// The lowest total of each band but the first (which starts at 0); the last has no top.
inline constexpr std::array<int, bands> band_floor = {0, 100, 150, 200, 250, 300, 350};
// The totals a slot can hold, 0 to 4095 (a player's total never passes 1575).
inline constexpr int slot_total_max = 4095;

struct Match {
    int my = 0;
    int op = 0;
    bool left = false; // left through the pause panel before both sheets were full

    bool won() const { return !left && my >= op; }
};

// One slot's value and back. Any stored value decodes to totals within 0..slot_total_max.
std::int32_t pack(const Match& m);
Match unpack(std::int32_t value);

// The band of a total, 0 to bands - 1.
int band_of(int total);

// Adds one match to the sums and the ring.
void record(platform::PreferenceStore& prefs, platform::DebugLog& log, const Match& m);

struct Records {
    std::int32_t played = 0;
    std::int32_t won = 0;
    std::int32_t lost = 0;     // played - won, never below 0
    int win_rate = 0;          // per cent, rounded to a whole number, 0..100
    std::int32_t best = 0;     // 0 before the first finished match
    std::int32_t mean = 0;     // of finished matches, rounded to a whole number
    std::int32_t best_run = 0; // the longest run of wins
    std::int32_t finished = 0;
    std::vector<Match> last; // the kept matches, oldest first, at most `slots`
    std::array<std::int32_t, bands> band_counts{};
};

// What the records screen shows. Stored values are not trusted: counts below 0 read as 0, a slot
// index out of range is logged and read as 0.
Records read(const platform::PreferenceStore& prefs, platform::DebugLog& log);

} // namespace yatzy::match_records
