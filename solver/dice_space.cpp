// The enumeration of keeps and throws, and the tables that link them.
#include "solver/dice_space.h"

#include <cassert>

namespace yatzy::solver {

namespace {

// One slot for each base-6 code, 46656 in all. Most codes belong to no keep of five dice or fewer,
// and their slots in code_to_keep_ stay -1.
constexpr int code_space = 6 * 6 * 6 * 6 * 6 * 6; // counts 0..5 per face in base 6

// Ones are the lowest digit, sixes the highest: two ones and a four give 2 + 1 * 216 = 218. Each
// count must be at most 5, or two different vectors could share a code.
int code_of(const FaceCounts& c) {
    int code = 0;
    for (int f = face_count - 1; f >= 0; --f) {
        code = code * 6 + c[static_cast<std::size_t>(f)];
    }
    return code;
}

int size_of(const FaceCounts& c) {
    int n = 0;
    for (std::uint8_t v : c) {
        n += v;
    }
    return n;
}

// Every multiset of `size` dice, in lexicographic order of the counts.
void enumerate(int size, int face, FaceCounts& c, std::vector<FaceCounts>& out) {
    // The last face takes whatever is left over, so the counts add up to the requested size and
    // each multiset comes out once.
    if (face == face_count - 1) {
        c[static_cast<std::size_t>(face)] = static_cast<std::uint8_t>(size);
        out.push_back(c);
        return;
    }
    // Higher counts come first, so five ones lead the keeps of size 5 and five sixes end them.
    for (int n = size; n >= 0; --n) {
        c[static_cast<std::size_t>(face)] = static_cast<std::uint8_t>(n);
        enumerate(size - n, face + 1, c, out);
    }
}

} // namespace

const DiceSpace& DiceSpace::get() {
    // Built by the first call; the language makes this initialisation happen once even with
    // several threads calling.
    static const DiceSpace space;
    return space;
}

DiceSpace::DiceSpace()
    : code_to_keep_(code_space, -1) {
    // Going up by size puts the throws last, at 210 to 461, which first_throw_keep relies on: 1 +
    // 6 + 21 + 56 + 126 keeps come before them.
    for (int size = 0; size <= die_count; ++size) {
        FaceCounts c{};
        enumerate(size, 0, c, keeps_);
    }
    assert(static_cast<int>(keeps_.size()) == keep_count);
    for (int k = 0; k < keep_count; ++k) {
        const FaceCounts& c = keeps_[static_cast<std::size_t>(k)];
        sizes_.push_back(size_of(c));
        code_to_keep_[static_cast<std::size_t>(code_of(c))] = static_cast<std::int16_t>(k);
    }
    // keep_index reads code_to_keep_, so the links can be made only after the loop above has
    // filled it. Entries left at -1 mean that no such keep exists.
    plus_.assign(static_cast<std::size_t>(keep_count) * face_count, -1);
    minus_.assign(static_cast<std::size_t>(keep_count) * face_count, -1);
    for (int k = 0; k < keep_count; ++k) {
        if (sizes_[static_cast<std::size_t>(k)] == die_count) {
            continue;
        }
        for (int f = 0; f < face_count; ++f) {
            FaceCounts c = keeps_[static_cast<std::size_t>(k)];
            ++c[static_cast<std::size_t>(f)];
            const int bigger = keep_index(c);
            plus_[static_cast<std::size_t>(k) * face_count + static_cast<std::size_t>(f)] = bigger;
            // Each link is stored in both directions, so minus_ needs no pass of its own.
            minus_[static_cast<std::size_t>(bigger) * face_count + static_cast<std::size_t>(f)] = k;
        }
    }
    // The leading 0 lets throw t own the range from entry t up to entry t + 1, the last throw
    // included.
    sub_start_.push_back(0);
    for (int t = 0; t < throw_count; ++t) {
        const FaceCounts& whole = throw_counts(t);
        FaceCounts sub{};
        // Every vector of counts below the throw's, face by face (an odometer).
        while (true) {
            sub_keeps_.push_back(static_cast<std::int16_t>(keep_index(sub)));
            int f = 0;
            // Faces already at the throw's count go back to 0 and carry to the next face. When all
            // six carry, the whole throw was the keep just stored. The throw 1 1 2 3 3 yields 3 *
            // 2 * 3 = 18 keeps.
            while (f < face_count &&
                   sub[static_cast<std::size_t>(f)] == whole[static_cast<std::size_t>(f)]) {
                sub[static_cast<std::size_t>(f)] = 0;
                ++f;
            }
            if (f == face_count) {
                break;
            }
            ++sub[static_cast<std::size_t>(f)];
        }
        sub_start_.push_back(static_cast<int>(sub_keeps_.size()));
    }
}

std::span<const std::int16_t> DiceSpace::sub_keeps(int t) const {
    const auto b = static_cast<std::size_t>(sub_start_[static_cast<std::size_t>(t)]);
    const auto e = static_cast<std::size_t>(sub_start_[static_cast<std::size_t>(t) + 1]);
    return std::span<const std::int16_t>(sub_keeps_).subspan(b, e - b);
}

int DiceSpace::keep_index(const FaceCounts& counts) const {
    // Checked before coding: six ones would have code 6, which is the code of a single two.
    for (std::uint8_t v : counts) {
        if (v > die_count) {
            return -1;
        }
    }
    if (size_of(counts) > die_count) {
        return -1;
    }
    return code_to_keep_[static_cast<std::size_t>(code_of(counts))];
}

int DiceSpace::throw_index(std::span<const int> dice) const {
    if (dice.size() != die_count) {
        return -1;
    }
    FaceCounts c{};
    for (int v : dice) {
        if (v < 1 || v > face_count) {
            return -1;
        }
        ++c[static_cast<std::size_t>(v - 1)];
    }
    // Five valid dice always make a keep of size 5, so the result lies in 0..251: five ones are
    // keep 210 and throw 0.
    return keep_index(c) - first_throw_keep;
}

} // namespace yatzy::solver
