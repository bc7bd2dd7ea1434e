// The driver's command loop and its core commands: starting, time, input, the store, the clock,
// the network switch, the log and the sounds.
#include "main/driver/driver.h"

#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sqlite/sqlite_store_file.h"
#include "platform/backends/sqlite/store_watch.h"
#include "platform/core/art_library.h"
#include "platform/core/debug_log.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/store_notice.h"
#include "platform/time/clock.h"

#include "art/game_art.h"
#include "main/assets_choice.h"
#include "main/driver/coach_command.h"
#include "main/driver/commit_log.h"
#include "main/driver/match_commands.h"
#include "main/headless_accounts.h"
#include "match/coach_tables.h"
#include "match/coach_win.h"
#include "scenes/scenes.h"

#include <cmath>
#include <random>
#include <sstream>

namespace yatzy {

using nlohmann::json;
using platform::Key;

namespace {

// The object registered under the name, which must have a rectangle on the screen.
platform::SceneObject& on_screen(platform::Engine& engine, const std::string& name) {
    platform::SceneObject* target = engine.registry().find(name);
    if (target == nullptr) {
        throw CommandError{"nothing is registered as \"" + name + "\""};
    }
    if (!engine.canvas_rect(*target)) {
        throw CommandError{"\"" + name + "\" has no rectangle on the screen"};
    }
    return *target;
}

std::vector<std::string> split(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

Key key_named(const std::string& name) {
    static const std::map<std::string, Key> keys = {
        {"back", Key::Back}, {"escape", Key::Back}, {"space", Key::Space}, {"enter", Key::Enter},
        {"up", Key::Up},     {"down", Key::Down},   {"left", Key::Left},   {"right", Key::Right},
        {"tab", Key::Tab},   {"1", Key::Num1},      {"2", Key::Num2},      {"3", Key::Num3},
        {"4", Key::Num4},    {"5", Key::Num5},
    };
    auto it = keys.find(name);
    if (it == keys.end()) {
        throw CommandError{"unknown key \"" + name +
                           "\" (back, space, enter, up, down, left, right, tab, 1-5)"};
    }
    return it->second;
}

// Virtual time to the microsecond: sums of 1/60 s steps read 1.5, not 1.4999999999999996.
double rounded_time(double t) {
    return std::round(t * 1e6) / 1e6;
}

// The answer for a prefs value: the number, or null when never written.
json value_or_null(std::optional<std::int32_t> v) {
    return v ? json(*v) : json(nullptr);
}

} // namespace

Driver::Driver(DriverOptions options, const std::string& assets_dir) {
    // The coach's table is read at once when first asked for, and its chances to win are worked
    // out at once: virtual time must not race either.
    CoachTables::set_synchronous(true);
    CoachWin::set_synchronous(true);
    // The app's data, read once: the services' accounts, then the app itself.
    const AppData app =
        load_app_data(assets_dir.empty() ? assets_dir_from_environment() : assets_dir);
    platform::HeadlessOptions h = with_accounts(app.settings);
    std::vector<std::string> store_lines;
    platform::SqliteStoreFile* store_file = nullptr;
    if (!options.store_path.empty()) {
        // The file's name for an unreadable store kept aside reads the real date, not the
        // virtual clock's.
        auto file = std::make_unique<platform::SqliteStoreFile>(
            options.store_path, [] { return platform::SystemClock().now(); }, options.folder_lock);
        store_file = file.get();
        store_lines = file->opened().log_lines;
        h.medium = std::move(file);
        for (const std::string& line : store_lines) {
            startup_error_ += (startup_error_.empty() ? "" : "\n") + line;
        }
    }
    CommitLogMedium* commit_log = nullptr;
    if (!options.commit_log_path.empty()) {
        if (!h.medium) {
            h.medium = std::make_unique<platform::MemoryMedium>();
        }
        auto logged =
            std::make_unique<CommitLogMedium>(std::move(h.medium), options.commit_log_path);
        commit_log = logged.get();
        h.medium = std::move(logged);
    }
    backend_ = std::make_unique<platform::HeadlessBackend>(std::move(h));
    if (!options.store_path.empty()) {
        // Runs on one store file share its record of granted transactions: each run's fresh
        // transaction ids carry a random part, so that a new purchase never takes the id of one
        // an earlier run was granted for (and is then granted nothing).
        std::random_device entropy;
        const std::uint64_t run = (std::uint64_t{entropy()} << 32) ^ entropy();
        std::ostringstream prefix;
        prefix << "txn-" << std::hex << run << "-";
        backend_->purchases().set_transaction_prefix(prefix.str());
    }
    if (commit_log != nullptr) {
        // The engine itself, not through the backend: the engine's destructor commits too.
        commit_log->set_frame_source([e = &engine()] { return e->frame_count(); });
    }
    for (const std::string& line : store_lines) {
        engine().log().line(line);
    }
    // The game's pictures, models and texts (the recording output plays no samples: no sounds).
    art::install(engine());
    register_app(engine(), app);
    if (store_file != nullptr) {
        // Retries are spaced in virtual time, as everything else the driver runs.
        store_file->set_time_source([e = &engine()] { return e->time(); });
    }
    const bool saving = engine().prefs().is_saving();
    const std::string notice = store_file != nullptr
                                   ? platform::notice_text(store_file->opened(), engine().art())
                                   : std::string();
    platform::StoreNotice::show(engine(), notice, !saving);
    if (store_file != nullptr) {
        platform::StoreWatch::install(engine(), !saving && !notice.empty());
    }
    add_core_commands();
    add_inspection_commands();
    add_service_commands();
    add_match_commands(*this);
    add_coach_command(*this);
}

Driver::~Driver() = default;

void Driver::add_command(const std::string& name, Handler handler) {
    commands_[name] = std::move(handler);
}

std::string Driver::handle(std::string_view line) {
    // "ok" first, then the command's fields; text that is not UTF-8 is replaced, never thrown.
    nlohmann::ordered_json answer;
    auto fail = [&](const std::string& error) {
        answer["ok"] = false;
        answer["error"] = error;
        return answer.dump(-1, ' ', false, json::error_handler_t::replace);
    };
    const Args words = split(line);
    if (words.empty()) {
        return fail("empty command");
    }
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) {
        return fail("unknown command \"" + words[0] + "\"");
    }
    json fields = json::object();
    try {
        it->second(Args(words.begin() + 1, words.end()), fields);
    } catch (const CommandError& e) {
        return fail(words[0] + ": " + e.message);
    } catch (const std::exception& e) {
        return fail(words[0] + ": " + e.what());
    }
    // The app asked the platform to close (the menu's quit button): it quits as with `quit`.
    if (!finished_ && backend_->device().quit_requested()) {
        engine().quit();
        finished_ = true;
    }
    answer["ok"] = true;
    for (auto& [key, value] : fields.items()) {
        answer[key] = value;
    }
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

void Driver::add_core_commands() {
    add_command("start", [this](const Args& a, json& out) {
        args::expect_count(a, 0, 1, "start [SCENE]");
        const std::string scene = a.empty() ? start_scene : a[0];
        if (!engine().has_scene(scene)) {
            throw CommandError{"the scene \"" + scene + "\" is not built yet"};
        }
        engine().load_scene_now(scene);
        started_ = true;
        out["scene"] = engine().active_scene();
    });
    add_command("screen", [this](const Args& a, json& out) {
        args::expect_count(a, 2, 2, "screen W H");
        const auto w = static_cast<int>(args::integer(a[0], 1, 16384, "W"));
        const auto h = static_cast<int>(args::integer(a[1], 1, 16384, "H"));
        // Before `start` the scene is built for this screen; after it, a resize that the
        // layouts follow from the next frame.
        backend().device().set_screen(w, h);
        const platform::Vec2 canvas = engine().canvas_size();
        out["canvas"] = {canvas.x, canvas.y};
    });
    add_command("seed", [this](const Args& a, json&) {
        args::expect_count(a, 1, 1, "seed N");
        engine().random().seed(
            static_cast<std::uint64_t>(args::integer(a[0], 0, INT64_MAX, "the seed")));
    });
    add_command("click", [this](const Args& a, json& out) {
        args::expect_count(a, 1, 1, "click NAME");
        platform::SceneObject& target = on_screen(engine(), a[0]);
        const bool hit = backend().click(target);
        out["hit"] = hit ? json(engine().last_click_name()) : json(nullptr);
    });
    add_command("drag", [this](const Args& a, json& out) {
        args::expect_count(a, 3, 3, "drag NAME DX DY");
        platform::SceneObject& target = on_screen(engine(), a[0]);
        const platform::Vec2 delta(
            static_cast<float>(args::number(a[1], -100000.0, 100000.0, "DX")),
            static_cast<float>(args::number(a[2], -100000.0, 100000.0, "DY")));
        const platform::SceneObject* pressed = backend().drag(target, delta);
        if (pressed == nullptr) {
            out["hit"] = nullptr;
            return;
        }
        const std::string name = engine().registry().name_of(*pressed);
        out["hit"] = name.empty() ? pressed->name() : name;
    });
    add_command("key", [this](const Args& a, json&) {
        args::expect_count(a, 1, 1, "key back");
        backend().key(key_named(a[0]));
    });
    add_command("advance", [this](const Args& a, json& out) {
        args::expect_count(a, 1, 1, "advance SECONDS");
        backend().advance(args::number(a[0], 0.0, 1e6, "SECONDS"));
        out["time"] = rounded_time(engine().time());
    });
    add_command("frames", [this](const Args& a, json& out) {
        args::expect_count(a, 1, 1, "frames N");
        backend().frames(static_cast<int>(args::integer(a[0], 0, 100'000'000, "N")));
        out["time"] = rounded_time(engine().time());
    });
    add_command("scene", [this](const Args& a, json& out) {
        args::expect_count(a, 0, 0, "scene");
        out["scene"] = started_ ? json(engine().active_scene()) : json(nullptr);
    });
    add_command("quit", [this](const Args& a, json&) {
        args::expect_count(a, 0, 0, "quit");
        engine().quit();
        finished_ = true;
        // The driver exits all the same; the answer must not say saved when it was not.
        if (engine().prefs().has_pending()) {
            throw CommandError{"not saved: " + engine().prefs().failing()};
        }
    });
    add_command("prefs", [this](const Args& a, json& out) {
        if (a.empty()) {
            throw CommandError{
                "usage: prefs get KEY | prefs set KEY VALUE | prefs clear | prefs dump"};
        }
        platform::PreferenceStore& prefs = engine().prefs();
        std::string error;
        if (a[0] == "get") {
            args::expect_count(a, 2, 2, "prefs get KEY");
            out["key"] = a[1];
            out["value"] = value_or_null(prefs.find(a[1]));
            return;
        }
        if (a[0] == "set") {
            args::expect_count(a, 3, 3, "prefs set KEY VALUE");
            prefs.set_int(a[1], static_cast<std::int32_t>(
                                    args::integer(a[2], INT32_MIN, INT32_MAX, "VALUE")));
            error = prefs.commit();
        } else if (a[0] == "clear") {
            args::expect_count(a, 1, 1, "prefs clear");
            prefs.clear();
            error = prefs.commit();
        } else if (a[0] == "dump") {
            args::expect_count(a, 1, 1, "prefs dump");
            json values = json::object();
            for (const auto& [key, value] : prefs.all()) {
                values[key] = value;
            }
            out["values"] = values;
            return;
        } else {
            throw CommandError{"unknown prefs action \"" + a[0] + "\" (get, set, clear, dump)"};
        }
        if (!error.empty()) {
            throw CommandError{"not saved: " + error};
        }
    });
    add_command("clock", [this](const Args& a, json& out) {
        if (a.size() == 2 && a[0] == "set") {
            auto when = platform::DateTime::parse(a[1]);
            if (!when) {
                throw CommandError{"the time must read YYYY-MM-DDTHH:MM:SS.mmm, not \"" + a[1] +
                                   "\""};
            }
            backend().clock().set(*when);
        } else if (a.size() == 2 && a[0] == "advance") {
            const double s = args::number(a[1], -1e10, 1e10, "SECONDS");
            backend().clock().advance(platform::TimeSpan::from_seconds(s));
        } else if (!a.empty()) {
            throw CommandError{"usage: clock set YYYY-MM-DDTHH:MM:SS.mmm | clock advance SECONDS"};
        }
        out["now"] = backend().clock().now().to_string();
    });
    add_command("net", [this](const Args& a, json&) {
        args::expect_count(a, 1, 1, "net on|off");
        if (a[0] != "on" && a[0] != "off") {
            throw CommandError{"usage: net on|off"};
        }
        backend().device().set_network(a[0] == "on");
    });
    add_command("log", [this](const Args& a, json& out) {
        args::expect_count(a, 0, 0, "log");
        out["lines"] = engine().log().take();
    });
    add_command("sounds", [this](const Args& a, json& out) {
        args::expect_count(a, 0, 0, "sounds");
        out["sounds"] = backend().audio().take();
    });
}

} // namespace yatzy
