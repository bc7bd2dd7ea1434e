// The coach's table of expected points, one for the whole run, reached from any scene. Nothing is
// read or worked out until the coach is first turned on (`request`), so it is never on the path
// to the first frame: the desktop and the driver read the file the build made, on a worker thread
// (and work the table out there when the file cannot be used: missing, not a regular file, of
// another size, damaged, made for other rules); the browser fetches the file through the fetcher
// its entry point installs, and a fetched file is checked the same way. Used on the main thread
// only, except for the worker's own reading.
#pragma once

#include "solver/value_table.h"

#include <functional>
#include <memory>
#include <string>

namespace yatzy {

class CoachTables {
public:
    enum class Status { idle, loading, ready, failed };

    // Where the table's file is (the build's own file unless a program says otherwise).
    static void set_file(std::string path);
    // The browser's way in: `start` begins a fetch that later calls deliver() or fail().
    static void set_fetcher(std::function<void()> start);
    static void deliver(const std::uint8_t* bytes, std::size_t size);
    static void fail(const std::string& why);
    // Loads on the caller's thread, at once (the driver: its virtual time must not race a
    // worker, so a run replays the same whatever the machine's speed).
    static void set_synchronous(bool synchronous);
    // A table made elsewhere (the simulator's parent, tests).
    static void install(std::shared_ptr<const solver::ValueTable> table);
    // How the worker works the table out when its file cannot be used: the solve itself (a few
    // seconds) unless a test gives a quicker one. Null restores the solve.
    static void set_builder(std::function<std::shared_ptr<const solver::ValueTable>()> build);

    // Begins loading unless it has begun; a failed load is tried again.
    static void request();
    static Status status();
    // The table once ready, else null.
    static const solver::ValueTable* table();
    // The same, shared: for work that may outlive a reset (the coach's worker thread).
    static std::shared_ptr<const solver::ValueTable> shared_table();
    // Waits for the worker (the driver and the simulator, which have no frames to wait across).
    static const solver::ValueTable* wait();
    // A line for the log about the latest load (read once), or empty.
    static std::string take_message();
    // Back to nothing loaded (tests).
    static void reset();
};

} // namespace yatzy
