// The fetch runs in the browser; its callbacks come between frames on the main thread. A fetch
// that brings nothing for a while (a stalled connection, a server that never answers) is given
// up, and so is one that brings more than a table holds; either is told as a failure, and the
// coach tries again when it is next switched on (or a match starts with it on).
#include "main/web/coach_fetch.h"

#include "match/coach_tables.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <string>

namespace yatzy {

namespace {

constexpr const char* table_url = "coach_table.bin";
constexpr double default_stall_ms = 15000.0;

// The request in flight (-1: none) and its stall timer (0: none).
int request = -1;
long stall_timer = 0;

// How long a fetch may bring nothing before it is given up; a test shortens it by setting
// window.yatzy_coach_stall_ms before the page loads.
// clang-format off
EM_JS(double, page_stall_ms, (), {
    var ms = typeof window === 'object' ? window['yatzy_coach_stall_ms'] : undefined;
    return typeof ms === 'number' && ms > 0 ? ms : 0;
});

// clang-format on

double stall_ms() {
    const double ms = page_stall_ms();
    return ms > 0 ? ms : default_stall_ms;
}

void stop_timer() {
    if (stall_timer != 0) {
        emscripten_clear_timeout(stall_timer);
        stall_timer = 0;
    }
}

void give_up(const std::string& why) {
    stop_timer();
    if (request >= 0) {
        emscripten_async_wget2_abort(request);
        request = -1;
    }
    CoachTables::fail(why);
}

void on_stall(void*) {
    stall_timer = 0;
    give_up(std::string(table_url) + ": nothing came for " +
            std::to_string(static_cast<int>(stall_ms() / 1000.0 + 0.5)) +
            " s; the fetch was given up");
}

void arm_timer() {
    stop_timer();
    stall_timer = emscripten_set_timeout(on_stall, stall_ms(), nullptr);
}

bool is_current(unsigned handle) {
    return request >= 0 && handle == static_cast<unsigned>(request);
}

void on_load(unsigned handle, void*, void* buffer, unsigned size) {
    if (!is_current(handle)) {
        return;
    }
    stop_timer();
    request = -1;
    CoachTables::deliver(static_cast<const std::uint8_t*>(buffer), size);
}

void on_error(unsigned handle, void*, int status, const char*) {
    if (!is_current(handle)) {
        return;
    }
    stop_timer();
    request = -1;
    CoachTables::fail(std::string(table_url) + " could not be fetched" +
                      (status > 0 ? " (HTTP status " + std::to_string(status) + ")" : ""));
}

void on_progress(unsigned handle, void*, int loaded, int) {
    if (!is_current(handle)) {
        return;
    }
    if (loaded > 0 && static_cast<std::size_t>(loaded) > solver::ValueTable::file_size()) {
        give_up(std::string(table_url) + " is larger than a table; the fetch was given up");
        return;
    }
    arm_timer();
}

void start_fetch() {
    request = emscripten_async_wget2_data(table_url, "GET", "", nullptr, /*free=*/1, on_load,
                                          on_error, on_progress);
    arm_timer();
}

} // namespace

void install_coach_fetch() {
    CoachTables::set_fetcher(start_fetch);
}

} // namespace yatzy
