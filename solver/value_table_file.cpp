// The table's file, all numbers little-endian:
//   "YZCOACH2"                         8 bytes
//   the rules: 0 this game's, 1 the classic ones      1 byte
//   the rules' fingerprint (below)      4 bytes
//   the grid: value_scale               2 bytes
//   the number of values                4 bytes
//   the values                          2 bytes each
//   CRC-32 of everything before it      4 bytes
// The values are those of the stored states (is_stored) in index order, each as its count of
// grid steps; each count is written as its difference from the one before (modulo 2^16, folded
// so that small steps down are small numbers too), all the high bytes first, then all the low
// bytes. Neighbouring states are worth about the same, so the high bytes are mostly 0 and the
// whole packs to about half its size with gzip, as a web server sends it.
#include "platform/store/crc32.h"

#include "solver/value_table.h"

#include <cstring>

namespace yatzy::solver {

namespace {

constexpr char magic[8] = {'Y', 'Z', 'C', 'O', 'A', 'C', 'H', '2'};
constexpr std::size_t header_size = sizeof(magic) + 1 + 4 + 2 + 4;
constexpr std::size_t checksum_size = 4;

std::uint8_t rules_code(Rules rules) {
    return rules == Rules::official ? 1 : 0;
}

const char* rules_name(Rules rules) {
    return rules == Rules::official ? "the classic rules" : "this game's rules";
}

std::size_t stored_count() {
    static const std::size_t count = [] {
        std::size_t n = 0;
        for (std::size_t i = 0; i < state_space; ++i) {
            n += is_stored(state_at(i)) ? 1 : 0;
        }
        return n;
    }();
    return count;
}

// What the values depend on besides the solve itself: the bonuses and the score of every
// category on every throw. A table made before a formula or a bonus changed does not match.
std::uint32_t rules_fingerprint(Rules rules) {
    std::vector<std::uint8_t> text{rules_code(rules), static_cast<std::uint8_t>(category_count),
                                   static_cast<std::uint8_t>(upper_target),
                                   static_cast<std::uint8_t>(upper_bonus),
                                   static_cast<std::uint8_t>(yatzy_bonus)};
    const DiceSpace& space = DiceSpace::get();
    for (int t = 0; t < throw_count; ++t) {
        for (int c = 0; c < category_count; ++c) {
            text.push_back(static_cast<std::uint8_t>(score_counts(space.throw_counts(t), c)));
        }
    }
    return platform::crc32(text);
}

void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int b = 0; b < bytes; ++b) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    }
}

std::uint32_t get(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int b = 0; b < count; ++b) {
        v |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(b)]) << (8 * b);
    }
    return v;
}

// A difference modulo 2^16 as a small number: 0, -1, 1, -2, 2, ... -> 0, 1, 2, 3, 4, ...
std::uint16_t fold(std::uint16_t d) {
    const auto s = static_cast<std::int16_t>(d);
    return static_cast<std::uint16_t>(s < 0 ? -2 * s - 1 : 2 * s);
}

std::uint16_t unfold(std::uint16_t z) {
    return static_cast<std::uint16_t>((z & 1u) != 0 ? -((z + 1) / 2) : z / 2);
}

} // namespace

std::size_t ValueTable::file_size() {
    return header_size + 2 * stored_count() + checksum_size;
}

std::vector<std::uint8_t> ValueTable::serialize() const {
    const std::size_t count = stored_count();
    std::vector<std::uint8_t> out(magic, magic + sizeof(magic));
    out.reserve(file_size());
    out.push_back(rules_code(rules_));
    put(out, rules_fingerprint(rules_), 4);
    put(out, value_scale, 2);
    put(out, static_cast<std::uint32_t>(count), 4);
    out.resize(header_size + 2 * count);
    std::uint16_t before = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < state_space; ++i) {
        if (!is_stored(state_at(i))) {
            continue;
        }
        const std::uint16_t code = grid_steps(values_[i]);
        const std::uint16_t z = fold(static_cast<std::uint16_t>(code - before));
        before = code;
        out[header_size + n] = static_cast<std::uint8_t>(z >> 8);
        out[header_size + count + n] = static_cast<std::uint8_t>(z & 0xffu);
        ++n;
    }
    put(out, platform::crc32(out), 4);
    return out;
}

std::optional<ValueTable> ValueTable::deserialize(std::span<const std::uint8_t> bytes, Rules rules,
                                                  std::string& error) {
    const std::size_t count = stored_count();
    if (bytes.size() != file_size()) {
        error =
            "holds " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(file_size());
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), magic, sizeof(magic)) != 0) {
        error = "not a coach table of this version (its header differs)";
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - checksum_size;
    if (platform::crc32(bytes.first(body)) != get(bytes, body, 4)) {
        error = "damaged (its checksum does not match)";
        return std::nullopt;
    }
    const std::uint8_t made_for = bytes[sizeof(magic)];
    if (made_for != rules_code(rules)) {
        error = std::string("made for ") +
                (made_for == rules_code(Rules::official) ? rules_name(Rules::official)
                 : made_for == rules_code(Rules::match)  ? rules_name(Rules::match)
                                                         : "unknown rules") +
                ", not " + rules_name(rules);
        return std::nullopt;
    }
    if (get(bytes, sizeof(magic) + 1, 4) != rules_fingerprint(rules)) {
        error = "made for other scoring formulas or bonuses";
        return std::nullopt;
    }
    if (get(bytes, sizeof(magic) + 5, 2) != value_scale ||
        get(bytes, sizeof(magic) + 7, 4) != count) {
        error = "made on another grid or for other states";
        return std::nullopt;
    }
    ValueTable table;
    table.rules_ = rules;
    table.values_.assign(state_space, 0.0f);
    std::uint16_t code = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < state_space; ++i) {
        if (!is_stored(state_at(i))) {
            continue;
        }
        const auto z = static_cast<std::uint16_t>(bytes[header_size + n] << 8 |
                                                  bytes[header_size + count + n]);
        code = static_cast<std::uint16_t>(code + unfold(z));
        table.values_[i] = static_cast<float>(static_cast<double>(code) / value_scale);
        ++n;
    }
    table.new_game_ = table.values_[state_index(TurnState{})];
    return table;
}

} // namespace yatzy::solver
