// The driver's commands that reach the match table: `set_dice` (a side's dice, set at once) and
// `score` (the thirteen categories of five dice, with or without a match running).
#pragma once

namespace yatzy {

class Driver;

void add_match_commands(Driver& driver);

} // namespace yatzy
