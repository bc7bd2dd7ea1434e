// Loading the coach's table: the worker thread reads (or works out) the table and hands it over
// through a future that the main thread polls; the browser's fetch delivers on the main thread.
#include "match/coach_tables.h"

#include <chrono>
#include <fstream>
#ifndef __EMSCRIPTEN__
#include <future>
#endif
#include <iterator>
#include <utility>
#include <vector>

namespace yatzy {

namespace {

// The load task fills this instead of touching the shared state, so the main thread alone
// publishes the table and its message, in take_pending.
struct Loaded {
    std::shared_ptr<const solver::ValueTable> table;
    std::string message;
};

// Ready goes with a non-null table: take_pending and deliver store one before setting it, and
// install checks for it.
struct TableState {
    std::string file =
#ifdef YATZY_COACH_TABLE
        YATZY_COACH_TABLE;
#else
        "coach_table.bin";
#endif
    std::function<void()> fetcher;
    bool synchronous = false;
    CoachTables::Status status = CoachTables::Status::idle;
    std::shared_ptr<const solver::ValueTable> table;
#ifndef __EMSCRIPTEN__
    std::future<Loaded> pending;
#endif
    std::string message;
};

TableState& state() {
    static TableState s;
    return s;
}

#ifndef __EMSCRIPTEN__
// The worker's task (the browser has no worker: it fetches).
Loaded load_or_build(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stands as the reason when the file does not open; a file that opens but cannot be read as a
    // table replaces it with the error from deserialize.
    std::string why = "it cannot be opened";
    if (in) {
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        std::string error;
        if (auto table = solver::ValueTable::deserialize(bytes, error)) {
            return {std::make_shared<const solver::ValueTable>(std::move(*table)),
                    "CoachTables: read " + path};
        }
        why = error;
    }
    // Both kinds of bad file end here, so this path yields a table rather than the failed status.
    auto table =
        std::make_shared<const solver::ValueTable>(solver::ValueTable::build(solver::Rules::match));
    return {std::move(table),
            "CoachTables: " + path + " is not usable (" + why + "); worked the table out instead"};
}
#endif

void take_pending(TableState& s, bool block) {
#ifdef __EMSCRIPTEN__
    (void)s;
    (void)block;
#else
    if (!s.pending.valid()) {
        return;
    }
    // A zero wait only polls. A deferred task answers deferred, not ready, so polling never starts
    // it; it needs the blocking call.
    if (!block && s.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    Loaded loaded = s.pending.get();
    s.table = std::move(loaded.table);
    s.message = std::move(loaded.message);
    s.status = CoachTables::Status::ready;
#endif
}

} // namespace

void CoachTables::set_file(std::string path) {
    state().file = std::move(path);
}

void CoachTables::set_synchronous(bool synchronous) {
    state().synchronous = synchronous;
}

void CoachTables::set_fetcher(std::function<void()> start) {
    state().fetcher = std::move(start);
}

void CoachTables::deliver(const std::uint8_t* bytes, std::size_t size) {
    TableState& s = state();
    std::string error;
    auto table = solver::ValueTable::deserialize(std::span<const std::uint8_t>(bytes, size), error);
    if (!table) {
        fail("the fetched table is not usable (" + error + ")");
        return;
    }
    s.table = std::make_shared<const solver::ValueTable>(std::move(*table));
    s.status = Status::ready;
    s.message = "CoachTables: fetched the table";
}

void CoachTables::fail(const std::string& why) {
    TableState& s = state();
    s.status = Status::failed;
    s.message = "CoachTables: " + why;
}

void CoachTables::install(std::shared_ptr<const solver::ValueTable> table) {
    TableState& s = state();
    // Collects a running load first, so that its late result cannot overwrite the installed table.
    take_pending(s, true);
    s.table = std::move(table);
    s.status = s.table ? Status::ready : Status::idle;
}

void CoachTables::request() {
    TableState& s = state();
    if (s.status == Status::loading || s.status == Status::ready) {
        return;
    }
    // Set before the fetcher runs: one that calls deliver() or fail() at once would otherwise have
    // its outcome overwritten with loading.
    s.status = Status::loading;
    if (s.fetcher) {
        s.fetcher();
        return;
    }
#ifdef __EMSCRIPTEN__
    fail("no way to fetch the table in this build");
#else
    // std::async copies the path into the task, so a later set_file() does not reach a load under
    // way.
    s.pending = std::async(s.synchronous ? std::launch::deferred : std::launch::async,
                           load_or_build, s.file);
    // The deferred task runs inside this call, on the caller's thread, so the table is ready when
    // request() returns.
    if (s.synchronous) {
        take_pending(s, true);
    }
#endif
}

CoachTables::Status CoachTables::status() {
    take_pending(state(), false);
    return state().status;
}

// The pointer is borrowed from the shared state; a later deliver(), install() or reset() may free
// the table behind it.
const solver::ValueTable* CoachTables::table() {
    TableState& s = state();
    take_pending(s, false);
    return s.status == Status::ready ? s.table.get() : nullptr;
}

// A fetch has no future to block on, so this returns null while one is still under way.
const solver::ValueTable* CoachTables::wait() {
    TableState& s = state();
    take_pending(s, true);
    return s.status == Status::ready ? s.table.get() : nullptr;
}

std::string CoachTables::take_message() {
    return std::exchange(state().message, std::string());
}

void CoachTables::reset() {
    TableState& s = state();
    take_pending(s, true);
    // The file, the fetcher and the synchronous flag go back to their defaults too, so a program
    // that set them must do so again before request().
    s = TableState{};
}

} // namespace yatzy
