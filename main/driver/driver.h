// The headless driver: runs the real app on the headless backend and answers one command per
// line with one line of JSON ({"ok":true,...} or {"ok":false,"error":"..."}). A bad command is an
// error answer, never a crash. Owned by the yatzy-driver program for its whole run.
#pragma once

#include "platform/backends/headless/headless_backend.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DataFolderLock;
}

namespace yatzy {

struct DriverOptions {
    std::string store_path;      // SQLite file; empty: the store is in memory
    std::string commit_log_path; // appends a digest of the store after each commit; empty: none
    // The lock of the store's folder as the program took it; null: the store takes it.
    std::shared_ptr<platform::DataFolderLock> folder_lock = nullptr;
};

class Driver {
public:
    using Args = std::vector<std::string>;
    // A command handler fills the answer's fields, or throws CommandError.
    using Handler = std::function<void(const Args& args, nlohmann::json& answer)>;

    // `assets_dir` holds content.json and settings.json; empty: $YATZY_ASSETS_DIR, else the
    // checkout's assets/.
    explicit Driver(DriverOptions options = {}, const std::string& assets_dir = {});
    ~Driver();

    // One command line in, one JSON line out (without the newline).
    std::string handle(std::string_view line);

    bool finished() const { return finished_; }

    // Problems met while starting (an unreadable store file, one that cannot be written), one
    // per line; empty when none. The store notice (platform/store_notice.h) tells the player.
    const std::string& startup_error() const { return startup_error_; }

    platform::HeadlessBackend& backend() { return *backend_; }

    platform::Engine& engine() { return backend_->engine(); }

    // Adds a command, or replaces one (the app adds those that need its controllers).
    void add_command(const std::string& name, Handler handler);

private:
    void add_core_commands();
    void add_inspection_commands();
    void add_service_commands();

    std::unique_ptr<platform::HeadlessBackend> backend_;
    std::map<std::string, Handler> commands_;
    std::string startup_error_;
    bool started_ = false;
    bool finished_ = false;
};

// A command that cannot be carried out; its message becomes the answer's "error".
struct CommandError {
    std::string message;
};

// Strict parsing of command arguments; each throws CommandError naming what is wrong.
namespace args {
void expect_count(const Driver::Args& a, std::size_t min, std::size_t max, std::string_view usage);
long long integer(const std::string& text, long long lo, long long hi, std::string_view what);
double number(const std::string& text, double lo, double hi, std::string_view what);
} // namespace args

} // namespace yatzy
