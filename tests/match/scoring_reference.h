// The scoring rules restated over face counts, written apart from the formulas they check.
#pragma once

#include <algorithm>
#include <array>

namespace test {

using Scores = std::array<int, 13>;

// Faces must lie in 0 to 6, since each one indexes n. For 2, 2, 3, 3, 3 the counts are n[2] = 2
// and n[3] = 3 and the sum is 13.
inline Scores reference(const std::array<int, 5>& dice) {
    std::array<int, 7> n{};
    int sum = 0;
    for (int d : dice) {
        ++n[static_cast<std::size_t>(d)];
        sum += d;
    }
    const int most = *std::max_element(n.begin() + 1, n.end());
    // Exactly three, not at least three: five equal dice have neither a count of 3 nor one of 2
    // and so make no full house.
    const bool three = std::find(n.begin() + 1, n.end(), 3) != n.end();
    const bool two = std::find(n.begin() + 1, n.end(), 2) != n.end();
    auto has = [&](int lo, int hi) {
        for (int f = lo; f <= hi; ++f) {
            if (n[static_cast<std::size_t>(f)] == 0) {
                return false;
            }
        }
        return true;
    };
    Scores s{};
    for (int f = 1; f <= 6; ++f) {
        s[static_cast<std::size_t>(f - 1)] = f * n[static_cast<std::size_t>(f)];
    }
    s[6] = most >= 3 ? sum : 0;
    s[7] = most >= 4 ? sum : 0;
    s[8] = three && two ? 25 : 0;
    // A run of five contains a run of four, so 2 to 6 scores both 30 here and 40 below.
    s[9] = has(1, 4) || has(2, 5) || has(3, 6) ? 30 : 0;
    s[10] = has(1, 5) || has(2, 6) ? 40 : 0;
    s[11] = most == 5 ? 50 : 0;
    s[12] = sum;
    return s;
}

} // namespace test
