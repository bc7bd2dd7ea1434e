// The whole app on a headless engine, starting in the menu: the game-scene helpers plus the
// menu's, the store's values and the analytics events as a test reads them, the daily gift
// already given for tests about other things, and the end of a match brought about the way the
// match table brings it about.
#pragma once

#include "platform/services/analytics.h"
#include "platform/time/date_time.h"
#include "platform/ui/image.h"

#include "match/game_fixture.h"
#include "progress/menu.h"
#include "progress/pop_ups.h"
#include "progress/rate.h"
#include "scenes/content.h"

#include <optional>
#include <string>
#include <vector>

namespace test {

class AppTest : public GameSceneTest {
protected:
    void start_menu() { engine().load_scene_now("menu"); }

    yatzy::Menu& menu() { return *yatzy::Menu::instance; }

    // The content the scenes are built from.
    static const yatzy::Content& content() {
        static const yatzy::Content loaded =
            yatzy::load_content(yatzy::built_assets_dir() + "/content.json");
        return loaded;
    }

    std::optional<std::int32_t> stored(const std::string& key) {
        return engine().prefs().find(key);
    }

    void store(const std::string& key, std::int32_t value) { engine().prefs().set_int(key, value); }

    // What the store holds for a player who has had today's daily gift: the next one falls due a
    // day from now, so the gift panel stays closed through a test about something else.
    void gift_given_today() {
        const platform::DateTime t = backend_.clock().now().add_days(1.0);
        store("year", static_cast<std::int32_t>(t.year()));
        store("month", t.month());
        store("day", t.day());
        store("hour", t.hour());
        store("minute", t.minute());
        store("millisecond", t.millisecond());
        store("gift", 1);
    }

    float alpha(const std::string& name) {
        return object(name).get_component<platform::Image>()->color.a;
    }

    bool shown(const std::string& name) { return object(name).active_in_hierarchy(); }

    float scale(const std::string& name) { return object(name).local_scale().x; }

    // Every event since the last take.
    std::vector<platform::AnalyticsEvent> events() { return backend_.analytics().take(); }

    static std::vector<std::string> designs(const std::vector<platform::AnalyticsEvent>& events) {
        std::vector<std::string> names;
        for (const auto& e : events) {
            if (e.kind == platform::AnalyticsEvent::Kind::Design) {
                names.push_back(e.name);
            }
        }
        return names;
    }

    static std::vector<platform::AnalyticsEvent>
    of_kind(const std::vector<platform::AnalyticsEvent>& events,
            platform::AnalyticsEvent::Kind kind) {
        std::vector<platform::AnalyticsEvent> out;
        for (const auto& e : events) {
            if (e.kind == kind) {
                out.push_back(e);
            }
        }
        return out;
    }

    // The end of a match with these totals, as the match table reaches it: both sheets full and
    // the opponent's last flight over, so change_turn hands the turn back and finds the match over.
    // Then 0.1 s for the end panel's routine and its animation's start.
    void end_match(int my, int op) {
        for (int i = 0; i < 13; ++i) {
            fill_mine(i);
            fill_theirs(i);
        }
        gm().my_score = my;
        gm().op_score = op;
        gm().turn = yatzy::GameManager::Turn::Bot;
        gm().change_turn();
        advance(0.12);
    }
};

} // namespace test
