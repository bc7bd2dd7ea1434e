// The sandbox notification service: its kept file, the schedule and the listing for people.
#include "platform/backends/sandbox/sandbox_notifications.h"

#include "platform/backends/sandbox/sandbox_json_file.h"
#include "platform/store/regular_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace platform {

using nlohmann::json;

namespace {

// Turns channels and notifications into one JSON document and back, for the service and for a text
// listing. The service loads the file once when constructed and rewrites it whole at each save, or
// once at the end of a group of changes. The listing works from the file alone, without a service.
// Both go through kept_from, so they accept the same files, but only the service moves an unusable
// one aside.
constexpr const char* file_name = "notifications.json";

// The whole content of the file. save() fills it by position, and `scheduled` and `displayed` have
// the same type, so swapping these two members would still compile and exchange the lists.
struct Kept {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    std::vector<ScheduledNotification> displayed;
    int next_id = 1;
};

// The keys must match those channel_from reads; a renamed one would make files already kept
// unusable or lose a flag.
json channel_json(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", static_cast<int>(c.importance)},
            {"show_badge", c.show_badge},
            {"enable_lights", c.enable_lights},
            {"enable_vibration", c.enable_vibration},
            {"can_bypass_dnd", c.can_bypass_dnd}};
}

json notification_json(const ScheduledNotification& s) {
    return {{"id", s.id},
            {"title", s.notification.title},
            {"text", s.notification.text},
            {"small_icon", s.notification.small_icon},
            {"large_icon", s.notification.large_icon},
            {"fire_time", s.notification.fire_time.to_string()},
            {"channel", s.channel_id}};
}

// at() throws when a key is missing, and kept_from turns that into a refusal of the whole file.
// The four flags may be absent and are then false, but a flag of the wrong type throws too.
NotificationChannel channel_from(const json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.at("name").get<std::string>();
    c.description = j.at("description").get<std::string>();
    const int importance = j.at("importance").get<int>();
    // Checked before the cast, which would accept any number: 1 or 5 is refused here instead of
    // becoming an Importance.
    if (importance != 0 && importance != 2 && importance != 3 && importance != 4) {
        throw std::invalid_argument("channel importance " + std::to_string(importance));
    }
    c.importance = static_cast<Importance>(importance);
    c.show_badge = j.value("show_badge", false);
    c.enable_lights = j.value("enable_lights", false);
    c.enable_vibration = j.value("enable_vibration", false);
    c.can_bypass_dnd = j.value("can_bypass_dnd", false);
    return c;
}

ScheduledNotification notification_from(const json& j) {
    ScheduledNotification s;
    s.id = j.at("id").get<int>();
    s.notification.title = j.at("title").get<std::string>();
    s.notification.text = j.at("text").get<std::string>();
    s.notification.small_icon = j.value("small_icon", std::string());
    s.notification.large_icon = j.value("large_icon", std::string());
    const std::string when = j.at("fire_time").get<std::string>();
    // The text must be in a form DateTime::parse accepts, as to_string() writes it. An unparsable
    // time throws, and the text quoted in the message ends up in the reason given for the file.
    std::optional<DateTime> fire = DateTime::parse(when);
    if (!fire) {
        throw std::invalid_argument("fire time \"" + when + "\"");
    }
    s.notification.fire_time = *fire;
    s.channel_id = j.at("channel").get<std::string>();
    return s;
}

json kept_json(const Kept& k) {
    // The lists start as empty arrays so that their keys are written even with nothing in them:
    // kept_from requires "channels" and "scheduled".
    json out{{"next_id", k.next_id},
             {"channels", json::array()},
             {"scheduled", json::array()},
             {"displayed", json::array()}};
    for (const auto& c : k.channels) {
        out["channels"].push_back(channel_json(c));
    }
    for (const auto& s : k.scheduled) {
        out["scheduled"].push_back(notification_json(s));
    }
    for (const auto& s : k.displayed) {
        out["displayed"].push_back(notification_json(s));
    }
    return out;
}

// The kept state, or the reason it is not usable.
std::optional<Kept> kept_from(const json& j, std::string& why) {
    // All or nothing: one bad entry throws, the half-filled Kept is dropped and `why` carries the
    // message, so a caller never gets part of a file.
    try {
        Kept k;
        k.next_id = j.at("next_id").get<int>();
        for (const json& c : j.at("channels")) {
            k.channels.push_back(channel_from(c));
        }
        for (const json& s : j.at("scheduled")) {
            k.scheduled.push_back(notification_from(s));
        }
        // Unlike the other two lists, this one may be missing and then counts as empty.
        for (const json& s : j.value("displayed", json::array())) {
            k.displayed.push_back(notification_from(s));
        }
        for (const auto* list : {&k.scheduled, &k.displayed}) {
            for (const auto& s : *list) {
                // With next_id 3 in the file and a notification numbered 7, the next identifier
                // becomes 8; with next_id 12 it stays 12.
                k.next_id = std::max(k.next_id, s.id + 1); // identifiers are never reused
            }
        }
        return k;
    } catch (const std::exception& e) {
        why = std::string("holds unexpected data (") + e.what() + ")";
        return std::nullopt;
    }
}

std::filesystem::path file_in(const std::string& data_dir) {
    return data_dir.empty() ? std::filesystem::path{} : std::filesystem::path(data_dir) / file_name;
}

} // namespace

SandboxNotifications::SandboxNotifications(const std::string& data_dir)
    : SandboxService("Sandbox notifications", nullptr)
    , file_(std::make_unique<SandboxJsonFile>(file_in(data_dir))) {
    SandboxJsonFile::ReadResult read = file_->read();
    if (!read.problem.empty()) {
        log(read.problem + "; starting with no notifications");
    }
    if (!read.data) {
        return;
    }
    std::string why;
    // The members are set only once the whole file has been understood; otherwise they keep their
    // initial values.
    if (std::optional<Kept> kept = kept_from(*read.data, why)) {
        channels_ = std::move(kept->channels);
        scheduled_ = std::move(kept->scheduled);
        displayed_ = std::move(kept->displayed);
        next_id_ = kept->next_id;
    } else {
        // Moved aside before anything is saved, as the next save would write over it.
        log(file_->move_aside(why) + "; starting with no notifications");
    }
}

SandboxNotifications::~SandboxNotifications() = default;

// Groups of changes may nest: with two open, the first end only counts down to 1 and the second
// writes, if a save was asked for meanwhile. An end with no group open does nothing. The count
// reaches 0 before save() is called, which would otherwise postpone the write again.
void SandboxNotifications::end_changes() {
    if (changes_open_ > 0 && --changes_open_ == 0 && unsaved_) {
        save();
    }
}

void SandboxNotifications::save() {
    if (changes_open_ > 0) {
        unsaved_ = true;
        return;
    }
    // Cleared before the write, so a failed one is not repeated by end_changes(); the next save
    // writes the full state anyway.
    unsaved_ = false;
    if (!file_->is_persistent()) {
        return; // kept for the session only: nothing to put together
    }
    std::string error = file_->write(kept_json({channels_, scheduled_, displayed_, next_id_}));
    // The same failure in a row is logged once, until a write succeeds or fails differently.
    if (!error.empty() && error != last_save_error_) {
        log(error);
    }
    last_save_error_ = std::move(error);
}

// Shows what was last written, so changes still waiting in an open group do not appear. The file
// is only read, and a bad one is described and left in place.
std::string describe_notifications(const std::string& data_dir) {
    std::ostringstream out;
    const std::filesystem::path path = file_in(data_dir);
    if (path.empty()) {
        return "No data folder: notifications are not kept.\n";
    }
    std::string what;
    if (path_kind(path.string(), what) == PathKind::missing) {
        out << "No notifications are kept (" << path.string() << " does not exist).\n";
        return out.str();
    }
    std::string text;
    if (std::string error = read_regular(path.string(), text); !error.empty()) {
        out << path.string() << " " << error << ".\n"; // a FIFO is never opened to block on
        return out.str();
    }
    // With exceptions turned off, bad text gives a discarded value, for which the preset reason
    // below stands; the other two cases replace it when they fail.
    const json data = json::parse(text, nullptr, false);
    std::string why = "is not valid JSON";
    std::optional<Kept> kept;
    if (!data.is_discarded() && data.is_object()) {
        kept = kept_from(data, why);
    } else if (!data.is_discarded()) {
        why = "does not hold a JSON object";
    }
    if (!kept) {
        out << path.string() << " " << why << ".\n";
        return out.str();
    }
    out << "Channels (" << kept->channels.size() << "):\n";
    for (const auto& c : kept->channels) {
        out << "  " << c.id << "  \"" << c.name << "\"  importance "
            << static_cast<int>(c.importance) << "\n";
    }
    std::vector<ScheduledNotification> scheduled = kept->scheduled;
    // Earliest first; the stable sort leaves notifications with the same time in the file's order.
    std::stable_sort(scheduled.begin(), scheduled.end(), [](const auto& a, const auto& b) {
        return a.notification.fire_time < b.notification.fire_time;
    });
    out << "Scheduled (" << scheduled.size() << "):\n";
    for (const auto& s : scheduled) {
        out << "  " << s.notification.fire_time.to_string() << "  " << s.channel_id << "  \""
            << s.notification.title << "\"  " << s.notification.text << "\n";
    }
    // Left out when empty, while the two headings above are printed even with a count of 0.
    if (!kept->displayed.empty()) {
        out << "On display (" << kept->displayed.size() << "):\n";
        for (const auto& s : kept->displayed) {
            out << "  " << s.notification.fire_time.to_string() << "  " << s.channel_id << "  \""
                << s.notification.title << "\"  " << s.notification.text << "\n";
        }
    }
    return out.str();
}

} // namespace platform
