// Loading the coach's table: the worker thread reads (or works out) the table and hands it over
// through a future that the main thread polls; the browser's fetch delivers on the main thread.
// Whatever goes wrong on the worker comes back as a message, never as an exception.
#include "match/coach_tables.h"

#include "platform/store/regular_file.h"

#include <chrono>
#include <exception>
#ifndef __EMSCRIPTEN__
#include <future>
#endif
#include <utility>
#include <vector>

namespace yatzy {

namespace {

// Keeps one table for the whole process and moves it through idle, loading, ready and failed. A
// request either calls the fetcher, which answers through deliver() or fail(), or starts a task
// whose Loaded result waits in a future. The functions that read the status or the table collect
// that result first, so no separate update call is needed. The task works on its own copies of the
// path and builder and never touches the shared state, which is why there is no lock.
struct Loaded {
    std::shared_ptr<const solver::ValueTable> table;
    std::string message;
};

struct TableState {
    std::string file =
#ifdef YATZY_COACH_TABLE
        YATZY_COACH_TABLE;
#else
        "coach_table.bin";
#endif
    std::function<void()> fetcher;
    std::function<std::shared_ptr<const solver::ValueTable>()> builder;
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
std::shared_ptr<const solver::ValueTable> solve() {
    return std::make_shared<const solver::ValueTable>(
        solver::ValueTable::build(solver::Rules::match));
}

// The table in the file at `path`, or null with `why` saying what is wrong with it.
std::shared_ptr<const solver::ValueTable> read_table(const std::string& path, std::string& why) {
    std::vector<std::uint8_t> bytes;
    if (std::string error =
            platform::read_regular_exact(path, solver::ValueTable::file_size(), bytes);
        !error.empty()) {
        why = std::move(error);
        return nullptr;
    }
    auto table = solver::ValueTable::deserialize(bytes, solver::Rules::match, why);
    return table ? std::make_shared<const solver::ValueTable>(std::move(*table)) : nullptr;
}

// The worker's task (the browser has no worker: it fetches).
Loaded load_or_build(const std::string& path,
                     const std::function<std::shared_ptr<const solver::ValueTable>()>& build) {
    std::string why;
    // Reading and building have separate try blocks, so that an exception while reading still
    // leads to the build, with its text kept as the reason in the message.
    try {
        if (auto table = read_table(path, why)) {
            return {std::move(table), "CoachTables: read " + path};
        }
    } catch (const std::exception& e) {
        why = e.what();
    }
    const std::string not_usable = "CoachTables: " + path + " cannot be used (" + why + "); ";
    try {
        auto table = build ? build() : solve();
        if (table) {
            return {std::move(table), not_usable + "worked the table out instead"};
        }
        return {nullptr, not_usable + "and no table could be worked out"};
    } catch (const std::exception& e) {
        return {nullptr, not_usable + "and working it out failed (" + e.what() + ")"};
    }
}
#endif

// Moves a finished result into the state, once: get() leaves the future invalid, so later calls
// return at the first test. Without `block` it returns at once while the worker is still busy.
void take_pending(TableState& s, bool block) {
#ifdef __EMSCRIPTEN__
    (void)s;
    (void)block;
#else
    if (!s.pending.valid()) {
        return;
    }
    // A deferred task never reports ready here; only a blocking take runs it.
    if (!block && s.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    Loaded loaded = s.pending.get();
    s.table = std::move(loaded.table);
    s.message = std::move(loaded.message);
    s.status = s.table ? CoachTables::Status::ready : CoachTables::Status::failed;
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
    auto table = solver::ValueTable::deserialize(std::span<const std::uint8_t>(bytes, size),
                                                 solver::Rules::match, error);
    if (!table) {
        fail("the fetched table cannot be used (" + error + ")");
        return;
    }
    s.table = std::make_shared<const solver::ValueTable>(std::move(*table));
    s.status = Status::ready;
    s.message = "CoachTables: fetched the table";
}

// Changes the status but not `table`; the accessors test the status before they hand a table out.
void CoachTables::fail(const std::string& why) {
    TableState& s = state();
    s.status = Status::failed;
    s.message = "CoachTables: " + why;
}

void CoachTables::install(std::shared_ptr<const solver::ValueTable> table) {
    TableState& s = state();
    // Waits out a running load first, since its result would otherwise replace the installed table
    // at a later poll.
    take_pending(s, true);
    s.table = std::move(table);
    // Installing null goes back to idle, from which request() loads again.
    s.status = s.table ? Status::ready : Status::idle;
}

void CoachTables::set_builder(std::function<std::shared_ptr<const solver::ValueTable>()> build) {
    state().builder = std::move(build);
}

void CoachTables::request() {
    TableState& s = state();
    if (s.status == Status::loading || s.status == Status::ready) {
        return;
    }
    // Set before the fetcher runs, because a fetcher that delivers at once would otherwise have
    // its ready or failed overwritten by loading.
    s.status = Status::loading;
    if (s.fetcher) {
        s.fetcher();
        return;
    }
#ifdef __EMSCRIPTEN__
    fail("no way to fetch the table in this build");
#else
    // std::async copies the file name and builder, so setting others later affects only the next
    // load. The deferred task runs inside the blocking take below, on this thread.
    s.pending = std::async(s.synchronous ? std::launch::deferred : std::launch::async,
                           load_or_build, s.file, s.builder);
    if (s.synchronous) {
        take_pending(s, true);
    }
#endif
}

CoachTables::Status CoachTables::status() {
    take_pending(state(), false);
    return state().status;
}

// The pointer is borrowed: install(), deliver() or reset() can replace the table behind it. Work
// that must outlast those takes shared_table().
const solver::ValueTable* CoachTables::table() {
    TableState& s = state();
    take_pending(s, false);
    return s.status == Status::ready ? s.table.get() : nullptr;
}

std::shared_ptr<const solver::ValueTable> CoachTables::shared_table() {
    TableState& s = state();
    take_pending(s, false);
    return s.status == Status::ready ? s.table : nullptr;
}

// Neither starts a load nor waits for a fetch: with no future pending it returns at once, null
// unless the table is ready.
const solver::ValueTable* CoachTables::wait() {
    TableState& s = state();
    take_pending(s, true);
    return s.status == Status::ready ? s.table.get() : nullptr;
}

// Does not poll, so a worker's message appears only after a call that has collected its result.
std::string CoachTables::take_message() {
    return std::exchange(state().message, std::string());
}

void CoachTables::reset() {
    TableState& s = state();
    // Collects any running task before the state is replaced. The file, fetcher, builder and
    // synchronous flag return to their defaults too, so a caller has to set them again.
    take_pending(s, true);
    s = TableState{};
}

} // namespace yatzy
