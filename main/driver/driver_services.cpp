// The driver's service commands: the advertising and purchase sandboxes, game-services sign-in,
// and what analytics, notifications and leaderboards received since the last ask.
#include "platform/backends/sandbox/analytics_json.h"
#include "platform/services/analytics.h"

#include "main/driver/driver.h"

namespace yatzy {

using nlohmann::json;

// Run once from the constructor. The handlers keep `this` and reach the backend when a command
// runs, not here. A thrown CommandError becomes the answer's "error" with the command's name in
// front, as in "games: usage: games signin ok|fail".
void Driver::add_service_commands() {
    add_command("ads", [this](const Args& a, json& out) {
        args::expect_count(a, 1, 1, "ads fill|nofill|earn|noearn|shown");
        auto& ads = backend().ads();
        if (a[0] == "fill" || a[0] == "nofill") {
            // Only the two words tested above get here, so comparing with one of them settles the
            // switch: "fill" passes true, "nofill" false.
            ads.set_fill(a[0] == "fill");
        } else if (a[0] == "earn" || a[0] == "noearn") {
            ads.set_earn(a[0] == "earn");
        } else if (a[0] == "shown") {
            // Starts as an array, not a default json, so that with nothing shown the answer is []
            // and not null. The other lists in these commands do the same.
            json shown = json::array();
            for (const auto& s : ads.take_shown()) {
                // Each inner pair starts with a string, which makes nlohmann read the braces as an
                // object rather than as nested arrays.
                shown.push_back({{"kind", s.kind}, {"slot", s.slot}});
            }
            out["shown"] = shown;
        } else {
            throw CommandError{"unknown mode \"" + a[0] + "\" (fill, nofill, earn, noearn, shown)"};
        }
    });
    // Each form is picked by its first word and its word count together, so `iap fail PRODUCT`
    // without a reason matches no branch and ends in the usage error.
    add_command("iap", [this](const Args& a, json& out) {
        auto& iap = backend().purchases();
        if (a.size() == 1 && a[0] == "prices") {
            out["prices"] = iap.prices();
        } else if (a.size() == 3 && a[0] == "fail") {
            // Parsed before the sandbox is touched: a misspelt reason is an error answer and sets
            // up no failure.
            auto reason = platform::parse_purchase_failure(a[2]);
            if (!reason) {
                throw CommandError{"unknown failure reason \"" + a[2] +
                                   "\" (for example UserCancelled, PaymentDeclined)"};
            }
            iap.fail_next(a[1], *reason);
        } else if ((a.size() == 2 || a.size() == 3) && a[0] == "deliver") {
            // The price list doubles as the list of known products; an id outside it is refused
            // before any delivery starts.
            if (!iap.prices().contains(a[1])) {
                throw CommandError{"unknown product \"" + a[1] + "\""};
            }
            // Without a third word an empty id is passed on; the answer names the transaction that
            // deliver() returns.
            out["transaction"] = iap.deliver(a[1], a.size() == 3 ? a[2] : std::string());
        } else if (a.size() == 1 && a[0] == "pending") {
            // What the purchase service was not told is finished, so it delivers it again.
            json pending = json::array();
            for (const auto& p : iap.pending()) {
                pending.push_back({{"product", p.product_id}, {"transaction", p.transaction_id}});
            }
            out["pending"] = pending;
        } else {
            throw CommandError{"usage: iap prices | iap pending | iap fail PRODUCT REASON | "
                               "iap deliver PRODUCT [TRANSACTION]"};
        }
    });
    add_command("games", [this](const Args& a, json&) {
        // The count is tested first, because the later tests read a[0] and a[1], which exist only
        // when there are two words.
        if (a.size() != 2 || a[0] != "signin" || (a[1] != "ok" && a[1] != "fail")) {
            throw CommandError{"usage: games signin ok|fail"};
        }
        backend().games().set_next_sign_in(a[1] == "ok");
    });
    add_command("events", [this](const Args& a, json& out) {
        args::expect_count(a, 0, 0, "events");
        // The newest RecordingAnalytics::kept events since the last ask; "dropped" counts the
        // older ones that were not kept (only when there were any).
        const std::size_t dropped = backend().analytics().dropped();
        json events = json::array();
        // Taken after the dropped count was read, so that count cannot be changed by emptying the
        // list.
        for (const auto& e : backend().analytics().take()) {
            events.push_back(platform::to_json(e));
        }
        out["events"] = events;
        if (dropped > 0) {
            out["dropped"] = dropped;
        }
    });
    add_command("notifications", [this](const Args& a, json& out) {
        args::expect_count(a, 0, 0, "notifications");
        json channels = json::array();
        for (const auto& c : backend().notifications().channels()) {
            // The importance goes out as the number behind its enum value, not as a name.
            channels.push_back({{"id", c.id},
                                {"name", c.name},
                                {"description", c.description},
                                {"importance", static_cast<int>(c.importance)}});
        }
        json scheduled = json::array();
        for (const auto& s : backend().notifications().scheduled()) {
            // The channel comes from the schedule entry itself, the title, text and time from the
            // notification inside it.
            scheduled.push_back({{"title", s.notification.title},
                                 {"text", s.notification.text},
                                 {"channel", s.channel_id},
                                 {"fire_time", s.notification.fire_time.to_string()}});
        }
        out["channels"] = channels;
        out["scheduled"] = scheduled;
    });
    add_command("leaderboards", [this](const Args& a, json& out) {
        args::expect_count(a, 0, 0, "leaderboards");
        json posted = json::array();
        // Asking takes the scores away from the sandbox, so a script that needs them twice must
        // keep the answer.
        for (const auto& p : backend().games().take_posted()) {
            posted.push_back({{"id", p.id}, {"score", p.score}});
        }
        out["posted"] = posted;
    });
}

} // namespace yatzy
