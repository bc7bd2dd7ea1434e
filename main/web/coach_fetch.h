// The browser's way to the coach's table: fetched from the site (coach_table.bin) when the coach
// is first turned on, never with the page; given up after 15 s without a byte (or once it brings
// more than a table holds), and tried again when the coach is next switched on.
#pragma once

namespace yatzy {

void install_coach_fetch();

} // namespace yatzy
