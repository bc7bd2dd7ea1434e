// The fetch runs in the browser; its callbacks come between frames on the main thread.
#include "main/web/coach_fetch.h"

#include "match/coach_tables.h"

#include <emscripten/emscripten.h>

namespace yatzy {

namespace {

void on_load(void*, void* buffer, int size) {
    CoachTables::deliver(static_cast<const std::uint8_t*>(buffer),
                         size > 0 ? static_cast<std::size_t>(size) : 0);
}

void on_error(void*) {
    CoachTables::fail("coach_table.bin could not be fetched");
}

} // namespace

void install_coach_fetch() {
    CoachTables::set_fetcher(
        [] { emscripten_async_wget_data("coach_table.bin", nullptr, on_load, on_error); });
}

} // namespace yatzy
