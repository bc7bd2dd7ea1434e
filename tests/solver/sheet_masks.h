// Sheets for the solver's tests: the mask of a sheet with only these categories free.
#pragma once

#include "solver/turn_state.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace test {

inline std::uint16_t all_but(std::initializer_list<int> free) {
    auto mask = yatzy::solver::TurnState::all_filled;
    for (int c : free) {
        mask = static_cast<std::uint16_t>(mask & ~(1u << c));
    }
    return mask;
}

inline std::uint16_t all_but(const std::vector<int>& free) {
    auto mask = yatzy::solver::TurnState::all_filled;
    for (int c : free) {
        mask = static_cast<std::uint16_t>(mask & ~(1u << c));
    }
    return mask;
}

} // namespace test
