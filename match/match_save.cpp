// The saved match's checks, and its reading and writing under the "match_" keys. Every value is
// checked against the rules of the sheet before a match is built from it, since stored values can
// hold anything: a save that fails is removed rather than half used, and a turn under way that
// fails starts again from its start.
#include "match/match_save.h"

#include "platform/core/debug_log.h"
#include "platform/store/preference_store.h"

#include "base/stored_keys.h"
#include "rules/sheet_rules.h"

#include <cstdint>

namespace yatzy {

namespace {

constexpr int upper_cells = rules::upper_count;
using rules::upper_bonus;
using rules::upper_bonus_from;
using rules::yatzy_bonus;
constexpr int min_bet = 100;
constexpr int max_bet = 1000;
constexpr int bet_step = 100;
constexpr int max_theme_index = 1023; // far beyond any content; the scene checks the real list

// Whether a category can hold `v`: a multiple of the face up to five of it in the upper section;
// 0 or a sum of five dice for the kinds and Chance; 0 or the fixed score of the others.
bool possible_score(int category, int v) {
    if (category < upper_cells) {
        const int face = category + 1;
        return v >= 0 && v <= rules::most_score(category) && v % face == 0;
    }
    switch (category) {
    case rules::full_house:
    case rules::small_straight:
    case rules::large_straight:
    case rules::yatzy:
        return v == 0 || v == rules::most_score(category);
    default: // three and four of a kind, Chance
        return v == 0 || (v >= rules::die_count && v <= rules::most_score(category));
    }
}

bool is_flag(int v) {
    return v == 0 || v == 1;
}

// A free cell is -1 and counts as nothing here, not as a point less: upper cells 3, -1, 9, 0, -1,
// 18 give 30. The 35 bonus points are not included.
int upper_sum(const std::array<int, MatchSave::cells>& sheet) {
    int sum = 0;
    for (int c = 0; c < upper_cells; ++c) {
        sum += sheet[static_cast<std::size_t>(c)] > 0 ? sheet[static_cast<std::size_t>(c)] : 0;
    }
    return sum;
}

// Runs over the whole sheet, upper cells included, so a total built on it must not add upper_sum()
// again.
int sheet_sum(const std::array<int, MatchSave::cells>& sheet) {
    int sum = 0;
    for (int v : sheet) {
        sum += v > 0 ? v : 0;
    }
    return sum;
}

// A category written with 0 counts as a mark; only free_cell does not.
int marks(const std::array<int, MatchSave::cells>& sheet) {
    int n = 0;
    for (int v : sheet) {
        n += v != MatchSave::free_cell ? 1 : 0;
    }
    return n;
}

// Returns the first bad cell as text, or an empty string. free_cell is let through before
// possible_score(), which would refuse -1.
std::string sheet_problem(const std::array<int, MatchSave::cells>& sheet, const char* side) {
    for (int c = 0; c < MatchSave::cells; ++c) {
        const int v = sheet[static_cast<std::size_t>(c)];
        if (v != MatchSave::free_cell && !possible_score(c, v)) {
            return std::string(side) + "'s category " + std::to_string(c) + " cannot hold " +
                   std::to_string(v);
        }
    }
    return {};
}

// Reads one key of the save; a missing key is recorded in `missing` (the first one only).
class Reader {
public:
    // Keeps a reference to the store, so a Reader must not outlive it.
    explicit Reader(const platform::PreferenceStore& prefs)
        : prefs_(prefs) {}

    // A missing key reads as 0, which is a legal value for many fields, so the caller has to look
    // at `missing` before using what was read.
    int get(std::string_view key) {
        if (std::optional<std::int32_t> v = prefs_.find(key)) {
            return *v;
        }
        if (missing.empty()) {
            missing = std::string(key);
        }
        return 0;
    }

    std::string missing;

private:
    const platform::PreferenceStore& prefs_;
};

} // namespace

// Zeroed sheets would read as thirteen written zeros, hence the fill with free_cell. The other
// fields keep their defaults, which pass problem(); `bet` is taken unchecked.
MatchSave MatchSave::fresh(int bet, bool multi) {
    MatchSave s;
    s.my.fill(free_cell);
    s.op.fill(free_cell);
    s.bet = bet;
    s.multi = multi;
    return s;
}

int MatchSave::my_marks() const {
    return marks(my);
}

int MatchSave::op_marks() const {
    return marks(op);
}

std::string MatchSave::problem() const {
    // The menu saves a match unopened, with nothing written; the game scene opens it before any
    // mark. Marks in an unopened match would be shown on the offer and then dropped.
    if (!opened && (my_marks() > 0 || op_marks() > 0)) {
        return "the match is marked as not yet opened while its sheets hold marks";
    }
    if (std::string p = sheet_problem(my, "the player"); !p.empty()) {
        return p;
    }
    if (std::string p = sheet_problem(op, "the opponent"); !p.empty()) {
        return p;
    }
    if (step < 0 || step > cells || step != my_marks()) {
        return "step " + std::to_string(step) + " is not the player's " +
               std::to_string(my_marks()) + " marks";
    }
    if (turn != 0 && turn != 1) {
        return "turn " + std::to_string(turn) + " names neither side";
    }
    // The player marks first: on the player's turn both have marked as often, on the
    // opponent's the player once more.
    if (op_marks() != my_marks() - turn) {
        return "the opponent's " + std::to_string(op_marks()) + " marks do not follow the " +
               "player's " + std::to_string(my_marks()) + " on turn " + std::to_string(turn);
    }
    if (my_bonus_score != upper_sum(my) || op_bonus_score != upper_sum(op)) {
        return "an upper sum is not its sheet's";
    }
    if (my_tick != (my_bonus_score >= upper_bonus_from) ||
        bot_tick != (op_bonus_score >= upper_bonus_from)) {
        return "a bonus tick does not match its upper sum";
    }
    if (player_yatzy && my[scoring::yatzy] == free_cell) {
        return "the Yatzy bonus was given before Yatzy was written";
    }
    const int my_total =
        sheet_sum(my) + (my_tick ? upper_bonus : 0) + (player_yatzy ? yatzy_bonus : 0);
    const int op_total = sheet_sum(op) + (bot_tick ? upper_bonus : 0);
    if (my_score != my_total || op_score != op_total) {
        return "a total is not its sheet's";
    }
    if (bet < min_bet || bet > max_bet || bet % bet_step != 0) {
        return "the stake " + std::to_string(bet) + " is not one the menu offers";
    }
    if (look.my_color < -1 || look.my_color > max_theme_index || look.op_color < -1 ||
        look.op_color > max_theme_index || !is_flag(look.my_face) || !is_flag(look.op_face)) {
        return "the dice's looks are not themes";
    }
    return {};
}

std::string MatchSave::turn_problem() const {
    if (turn != 0) {
        return {}; // the opponent's: any state but two zeros draws; two zeros draw afresh
    }
    const TurnSave& t = under_way;
    if (t.rolls_left < -1 || t.rolls_left > 2) {
        return "rolls left " + std::to_string(t.rolls_left) + " is not 2, 1, 0 or -1";
    }
    if (t.has_rolled() && (!opened || step >= cells)) {
        return opened ? "a roll after the player's sheet is full" : "a roll in a match not opened";
    }
    for (int i = 0; i < TurnSave::dice; ++i) {
        const auto d = static_cast<std::size_t>(i);
        const std::string die = "die " + std::to_string(i);
        if (!t.has_rolled() && t.held[d]) {
            return die + " is held before the turn's first roll";
        }
        if (!t.has_rolled() && t.faces[d] != 0) {
            return die + " shows " + std::to_string(t.faces[d]) + " before the turn's first roll";
        }
        if (t.has_rolled() && (t.faces[d] < 1 || t.faces[d] > 6)) {
            return die + " shows " + std::to_string(t.faces[d]);
        }
    }
    return {};
}

namespace {

std::uint64_t random_word(std::int32_t low, std::int32_t high) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(low)) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32;
}

// The quarter q (0..3, low first) of the random state, as the store's signed value.
std::int32_t random_quarter(const platform::Random::State& r, int q) {
    const std::uint64_t word = q < 2 ? r.s0 : r.s1;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(word >> (q % 2 == 0 ? 0 : 32)));
}

// The turn under way as stored, or what makes it unreadable. Only the side on turn's keys are
// read: the others hold zeros and say nothing.
std::string read_turn(const platform::PreferenceStore& prefs, MatchSave& s) {
    Reader r(prefs);
    MatchSave::TurnSave& t = s.under_way;
    if (s.turn == 0) {
        t.rolls_left = r.get(keys::match_rolls_left);
        for (int i = 0; i < MatchSave::TurnSave::dice; ++i) {
            t.faces[static_cast<std::size_t>(i)] = r.get(keys::match_die(i));
            const int held = r.get(keys::match_held(i));
            if (r.missing.empty() && !is_flag(held)) {
                return "the hold of die " + std::to_string(i) + " is neither 0 nor 1";
            }
            t.held[static_cast<std::size_t>(i)] = held == 1;
        }
    } else {
        std::array<std::int32_t, 4> q{};
        for (int i = 0; i < 4; ++i) {
            q[static_cast<std::size_t>(i)] = r.get(keys::match_bot_random(i));
        }
        t.random = {random_word(q[0], q[1]), random_word(q[2], q[3])};
    }
    if (!r.missing.empty()) {
        return r.missing + " is missing";
    }
    return s.turn_problem();
}

// Writes `value` under `key` unless the store holds it already.
void put(platform::PreferenceStore& prefs, std::string_view key, std::int32_t value) {
    if (prefs.find(key) != std::optional<std::int32_t>(value)) {
        prefs.set_int(key, value);
    }
}

void store_turn(platform::PreferenceStore& prefs, const MatchSave& s) {
    // Only the side on turn's values are kept; the other side's keys hold zeros.
    const MatchSave::TurnSave& t = s.under_way;
    const bool players = s.turn == 0;
    put(prefs, keys::match_rolls_left, players ? t.rolls_left : 2);
    for (int i = 0; i < MatchSave::TurnSave::dice; ++i) {
        const auto d = static_cast<std::size_t>(i);
        const bool shown = players && t.has_rolled();
        put(prefs, keys::match_die(i), shown ? t.faces[d] : 0);
        put(prefs, keys::match_held(i), shown && t.held[d] ? 1 : 0);
    }
    for (int q = 0; q < 4; ++q) {
        put(prefs, keys::match_bot_random(q), players ? 0 : random_quarter(t.random, q));
    }
}

} // namespace

namespace match_save {

// Any non-zero value counts and nothing else is read, so true does not promise that load() will
// return a match.
bool is_saved(const platform::PreferenceStore& prefs) {
    return prefs.get_int(keys::match_saved, 0) != 0;
}

std::optional<MatchSave> load(platform::PreferenceStore& prefs, platform::DebugLog& log) {
    const std::int32_t saved = prefs.get_int(keys::match_saved, 0);
    if (saved == 0) {
        return std::nullopt;
    }
    Reader r(prefs);
    MatchSave s;
    for (int c = 0; c < MatchSave::cells; ++c) {
        s.my[static_cast<std::size_t>(c)] = r.get(keys::match_my(c));
        s.op[static_cast<std::size_t>(c)] = r.get(keys::match_op(c));
    }
    s.my_score = r.get(keys::match_my_score);
    s.op_score = r.get(keys::match_op_score);
    s.my_bonus_score = r.get(keys::match_my_bonus_score);
    s.op_bonus_score = r.get(keys::match_op_bonus_score);
    const int my_tick = r.get(keys::match_my_tick);
    const int bot_tick = r.get(keys::match_bot_tick);
    const int player_yatzy = r.get(keys::match_player_yatzy);
    s.step = r.get(keys::match_step);
    s.turn = r.get(keys::match_turn);
    const int multi = r.get(keys::match_multi);
    s.bet = r.get(keys::match_bet);
    const int opened = r.get(keys::match_opened);
    s.look.my_color = r.get(keys::match_my_color);
    s.look.my_face = r.get(keys::match_my_face);
    s.look.op_color = r.get(keys::match_op_color);
    s.look.op_face = r.get(keys::match_op_face);
    s.my_tick = my_tick == 1;
    s.bot_tick = bot_tick == 1;
    s.player_yatzy = player_yatzy == 1;
    s.multi = multi == 1;
    s.opened = opened == 1;

    std::string problem;
    if (saved != 1) {
        problem = "match_saved is " + std::to_string(saved);
    } else if (!r.missing.empty()) {
        problem = r.missing + " is missing";
    } else if (!is_flag(my_tick) || !is_flag(bot_tick) || !is_flag(player_yatzy) ||
               !is_flag(multi) || !is_flag(opened)) {
        problem = "a yes/no value is neither 0 nor 1";
    } else {
        problem = s.problem();
    }
    if (!problem.empty()) {
        log.line("match save: the saved match cannot be resumed (" + problem + "); it is removed");
        remove(prefs);
        return std::nullopt;
    }
    if (const std::string turn = read_turn(prefs, s); !turn.empty()) {
        log.line("match save: the turn under way cannot be taken up (" + turn +
                 "); it starts again from its start");
        s.under_way = MatchSave::TurnSave{};
        store_turn(prefs, s);
    }
    return s;
}

void store(platform::PreferenceStore& prefs, const MatchSave& s) {
    for (int c = 0; c < MatchSave::cells; ++c) {
        put(prefs, keys::match_my(c), s.my[static_cast<std::size_t>(c)]);
        put(prefs, keys::match_op(c), s.op[static_cast<std::size_t>(c)]);
    }
    put(prefs, keys::match_my_score, s.my_score);
    put(prefs, keys::match_op_score, s.op_score);
    put(prefs, keys::match_my_bonus_score, s.my_bonus_score);
    put(prefs, keys::match_op_bonus_score, s.op_bonus_score);
    put(prefs, keys::match_my_tick, s.my_tick ? 1 : 0);
    put(prefs, keys::match_bot_tick, s.bot_tick ? 1 : 0);
    put(prefs, keys::match_player_yatzy, s.player_yatzy ? 1 : 0);
    put(prefs, keys::match_step, s.step);
    put(prefs, keys::match_turn, s.turn);
    put(prefs, keys::match_multi, s.multi ? 1 : 0);
    put(prefs, keys::match_bet, s.bet);
    put(prefs, keys::match_opened, s.opened ? 1 : 0);
    put(prefs, keys::match_my_color, s.look.my_color);
    put(prefs, keys::match_my_face, s.look.my_face);
    put(prefs, keys::match_op_color, s.look.op_color);
    put(prefs, keys::match_op_face, s.look.op_face);
    store_turn(prefs, s);
    put(prefs, keys::match_saved, 1);
}

void remove(platform::PreferenceStore& prefs) {
    // A store that never held the key does not gain it. The other keys keep their old values,
    // which load() ignores while match_saved is 0 and store() overwrites.
    if (prefs.find(keys::match_saved).has_value()) {
        prefs.set_int(keys::match_saved, 0);
    }
}

} // namespace match_save
} // namespace yatzy
