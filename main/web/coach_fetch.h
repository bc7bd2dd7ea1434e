// The browser's way to the coach's table: fetched from the site (coach_table.bin) when the coach
// is first turned on, never with the page.
#pragma once

namespace yatzy {

void install_coach_fetch();

} // namespace yatzy
