// The sandbox game-services client: sign-in, kept scores and the leaderboard screen.
#include "platform/backends/sandbox/sandbox_game_services.h"

#include "platform/backends/sandbox/sandbox_json_file.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/overlay/sandbox_overlay.h"
#include "platform/ui/label.h"

#include <filesystem>
#include <utility>

namespace platform {

namespace {

// Keeps the best score per leaderboard in best_, filled once from the JSON file in the constructor
// and written back whole whenever a report improves it. Sign-in waits out its delay, then posts
// its answer to the event queue; score reports answer through the same queue. Both reporting and
// the leaderboard screen refuse until a player is signed in. The screen is built afresh from best_
// at each opening, and only its root's id is remembered between calls.
std::filesystem::path file_in(const std::string& data_dir) {
    return data_dir.empty() ? std::filesystem::path{}
                            : std::filesystem::path(data_dir) / "game_services.json";
}

} // namespace

SandboxGameServices::SandboxGameServices(EventQueue& events, SandboxGameServicesOptions options)
    : SandboxService("Sandbox game services", &events)
    , options_(std::move(options))
    , file_(std::make_unique<SandboxJsonFile>(file_in(options_.data_dir))) {
    // A missing file gives neither a problem nor data, so a first run starts empty without a log
    // line.
    SandboxJsonFile::ReadResult read = file_->read();
    if (!read.problem.empty()) {
        log(read.problem + "; starting with no scores");
    }
    if (!read.data) {
        return;
    }
    // A file without "scores" counts as an empty table. One where "scores" has another type is
    // moved aside first, since the next save would otherwise replace it.
    const nlohmann::json scores = read.data->value("scores", nlohmann::json::object());
    if (!scores.is_object()) {
        log(file_->move_aside("holds no table of scores") + "; starting with no scores");
        return;
    }
    // An entry that is not an integer, such as 12.5 or "90", is skipped and the rest are kept. It
    // vanishes from the file at the next save, which writes only best_.
    for (const auto& [id, score] : scores.items()) {
        if (score.is_number_integer()) {
            best_[id] = score.get<std::int64_t>();
        }
    }
}

SandboxGameServices::~SandboxGameServices() = default;

void SandboxGameServices::activate(bool debug_log) {
    activated_ = true;
    debug_log_ = debug_log;
    if (debug_log_) {
        log("activated with " + std::to_string(options_.leaderboards.size()) + " leaderboards");
    }
}

void SandboxGameServices::sign_in(std::function<void(bool success)> done) {
    after(options_.sign_in_seconds, [this, done = std::move(done)] { finish_sign_in(done); });
}

void SandboxGameServices::finish_sign_in(const std::function<void(bool)>& done) {
    // The network is examined when the delay has run out, not when sign_in was called.
    const bool reachable =
        engine() != nullptr && engine()->device().reachability() != Reachability::NotReachable;
    // take_next_sign_in() stands first so that && cannot skip it: an attempt without a network
    // still takes its turn.
    const bool success = take_next_sign_in() && reachable;
    if (debug_log_) {
        log(success ? "signed in as Sandbox Player"
                    : (reachable ? "sign-in failed" : "sign-in failed: no network"));
    }
    post(sign_in_answer(success, done));
}

// Refusals are answered through the queue as well, so `done` does not run inside this call and may
// be empty.
void SandboxGameServices::report_score(std::int64_t score, const std::string& leaderboard_id,
                                       std::function<void(bool success)> done) {
    bool success = false;
    if (!signed_in_) {
        log("score for " + leaderboard_id + " not reported: nobody is signed in");
    } else if (board(leaderboard_id) == nullptr) {
        log("score for " + leaderboard_id + " not reported: no such leaderboard");
    } else {
        success = true;
        // Recorded for every accepted score, also one that does not beat the best.
        record_posted(leaderboard_id, score);
        auto best = best_.find(leaderboard_id);
        // With a best of 500, reports of 400 or 500 succeed but leave the file alone, and 501 is
        // stored and saved. A board's first score is stored whatever its value, even zero or
        // below.
        if (best == best_.end() || score > best->second) {
            best_[leaderboard_id] = score;
            save();
        }
    }
    post([success, done = std::move(done)] {
        if (done) {
            done(success);
        }
    });
}

void SandboxGameServices::show_leaderboards_ui() {
    if (engine() == nullptr) {
        log("the leaderboard screen cannot be shown before the service is attached");
        return;
    }
    if (!signed_in_) {
        log("the leaderboard screen needs a signed-in player");
        return;
    }
    // Closing first turns a second call into a refresh, and it must come before screen_id_ is
    // overwritten: the old screen could not be found again without its id.
    close_screen();
    SceneObject& root = create_root("Sandbox.leaderboards");
    detail::make_overlay(root);
    detail::take_back_key(root, guarded([this] { close_screen(); })); // as its Close button
    screen_id_ = root.id();
    SceneObject& panel = detail::add_panel(root, "Sandbox.leaderboards_panel", {0.0f, 0.0f, 0.0f},
                                           {920.0f, 1280.0f}, detail::sandbox_panel);
    detail::add_label(panel, "Sandbox.leaderboards_heading", "LEADERBOARDS", {0.0f, 540.0f, 0.0f},
                      {860.0f, 90.0f}, 72.0f, detail::sandbox_text, true);
    detail::add_label(panel, "Sandbox.leaderboards_note", "Sandbox: best scores on this device",
                      {0.0f, 450.0f, 0.0f}, {860.0f, 60.0f}, 36.0f, detail::sandbox_neutral);
    // Titles go at y = 300, 80, -140 and so on, each with its score 80 below: 220, 0, -220.
    float y = 300.0f;
    for (std::size_t i = 0; i < options_.leaderboards.size(); ++i) {
        const SandboxLeaderboard& b = options_.leaderboards[i];
        const std::string index = "[" + std::to_string(i) + "]";
        auto best = best_.find(b.id);
        std::string score = "No score yet";
        if (best != best_.end()) {
            score = b.score_text ? b.score_text(best->second) : std::to_string(best->second);
        }
        detail::add_label(panel, "Sandbox.leaderboards_title" + index, b.title, {0.0f, y, 0.0f},
                          {860.0f, 70.0f}, 52.0f, detail::sandbox_text, true);
        detail::add_label(panel, "Sandbox.leaderboards_score" + index, score,
                          {0.0f, y - 80.0f, 0.0f}, {860.0f, 70.0f}, 56.0f, detail::sandbox_ok);
        y -= 220.0f;
    }
    detail::add_button(panel, "Sandbox.leaderboards_close", "Close", {0.0f, -520.0f, 0.0f},
                       {420.0f, 130.0f}, detail::sandbox_neutral,
                       guarded([this] { close_screen(); }));
}

// An empty result means no score yet, which a kept score of 0 does not.
std::optional<std::int64_t> SandboxGameServices::best_score(const std::string& id) const {
    auto it = best_.find(id);
    return it == best_.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

// Returns a pointer into options_.leaderboards, or null for an unknown id; if two boards share an
// id, the first one wins.
const SandboxLeaderboard* SandboxGameServices::board(const std::string& id) const {
    for (const SandboxLeaderboard& b : options_.leaderboards) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

void SandboxGameServices::close_screen() {
    destroy_object(screen_id_);
}

void SandboxGameServices::save() {
    if (!file_->is_persistent()) {
        return; // kept for the session only: nothing to put together
    }
    nlohmann::json scores = nlohmann::json::object();
    for (const auto& [id, score] : best_) {
        scores[id] = score;
    }
    std::string error = file_->write({{"scores", scores}});
    // A failure that repeats with the same text is logged once. A successful write clears
    // last_save_error_, so the same failure is logged again if it comes back later.
    if (!error.empty() && error != last_save_error_) {
        log(error);
    }
    last_save_error_ = std::move(error);
}

} // namespace platform
