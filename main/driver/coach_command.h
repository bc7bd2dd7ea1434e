// The driver's `coach`: the coach's answer for the player's current decision.
#pragma once

namespace yatzy {

class Driver;

void add_coach_command(Driver& driver);

} // namespace yatzy
