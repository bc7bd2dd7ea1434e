// The controllers' field tables against what the scenes register: every object field a table
// lists is registered under its name to the object the field holds, and no registered name of a
// table's class names an object field the table does not list.
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

#include "match/bot.h"
#include "match/coach.h"
#include "match/coach_review.h"
#include "match/game_manager.h"
#include "match/info_pop.h"
#include "presentation/how_to_script.h"
#include "progress/app_fixture.h"
#include "progress/daily_reward.h"
#include "progress/player_settings.h"
#include "progress/stats.h"
#include "shop/purchaser.h"
#include "shop/theme_controller.h"

#include <set>
#include <string>
#include <vector>

namespace {

struct Live {
    const platform::FieldTable* table;
    const void* self;
};

class FieldTables : public test::AppTest {
protected:
    // The first component of that type in the scene, or null.
    template <class T>
    const T* first() {
        const T* found = nullptr;
        engine().for_each_object([&found](platform::SceneObject& o) {
            if (found == nullptr) {
                found = o.get_component<T>();
            }
        });
        return found;
    }

    // Each table's object names are registered to the field's objects; returns the names seen.
    std::set<std::string> check(const std::vector<Live>& controllers) {
        std::set<std::string> listed;
        for (const Live& c : controllers) {
            SCOPED_TRACE(c.table->class_name());
            if (c.self == nullptr) {
                ADD_FAILURE() << "no live instance";
                continue;
            }
            for (const auto& [name, object] : c.table->object_names(c.self)) {
                EXPECT_NE(object, nullptr) << name << " is not wired";
                EXPECT_EQ(engine().registry().find(name), object) << name;
                listed.insert(name);
            }
        }
        return listed;
    }

    // A registered "Class.field" or "Class.field[i]" of a listed class, whose field the table
    // has as an object field, must be one of the names the table gave.
    void nothing_unlisted(const std::vector<Live>& controllers,
                          const std::set<std::string>& listed) {
        for (const std::string& name : engine().registry().names()) {
            for (const Live& c : controllers) {
                const std::string prefix = c.table->class_name() + ".";
                if (!name.starts_with(prefix)) {
                    continue;
                }
                const std::string rest = name.substr(prefix.size());
                const std::string field = rest.substr(0, rest.find_first_of(".["));
                const platform::Field* f = c.table->find(field);
                const bool is_entry = rest.find('.') == std::string::npos;
                if (f != nullptr && f->objects && is_entry) {
                    EXPECT_TRUE(listed.contains(name)) << name;
                }
            }
        }
    }
};

TEST_F(FieldTables, TheMenusTablesNameWhatIsRegistered) {
    start_menu();
    frames(2);
    const auto* purchaser = engine().find_object("Purchaser")->get_component<yatzy::Purchaser>();
    const std::vector<Live> controllers = {
        {&yatzy::Menu::fields(), yatzy::Menu::instance},
        {&yatzy::DailyReward::fields(), yatzy::DailyReward::instance},
        {&yatzy::ThemeController::fields(), yatzy::ThemeController::instance},
        {&yatzy::Stats::fields(), yatzy::Stats::instance},
        {&yatzy::PlayerSettings::fields(), yatzy::PlayerSettings::instance},
        {&yatzy::Purchaser::fields(), purchaser},
        {&yatzy::HowToScript::fields(), first<yatzy::HowToScript>()},
    };
    const std::set<std::string> listed = check(controllers);
    EXPECT_TRUE(listed.contains("ThemeController.cards[20]"));
    EXPECT_TRUE(listed.contains("DailyReward.today_gift_img[6]"));
    nothing_unlisted(controllers, listed);
}

TEST_F(FieldTables, TheGameScenesTablesNameWhatIsRegistered) {
    start_game();
    frames(2);
    const std::vector<Live> controllers = {
        {&yatzy::GameManager::fields(), yatzy::GameManager::instance},
        {&yatzy::Bot::fields(), yatzy::Bot::instance},
        {&yatzy::PopUps::fields(), yatzy::PopUps::instance},
        {&yatzy::Rate::fields(), yatzy::Rate::instance},
        {&yatzy::Coach::fields(), yatzy::Coach::instance},
        {&yatzy::CoachReview::fields(), first<yatzy::CoachReview>()},
        {&yatzy::InfoPop::fields(), first<yatzy::InfoPop>()},
        {&yatzy::HowToScript::fields(), first<yatzy::HowToScript>()},
    };
    const std::set<std::string> listed = check(controllers);
    EXPECT_TRUE(listed.contains("GameManager.dice_list[4]"));
    EXPECT_TRUE(listed.contains("Coach.worth_texts[12]"));
    nothing_unlisted(controllers, listed);
    // An object with two field names answers to the match's: the opponent's dice are the
    // match's before they are the opponent's.
    EXPECT_EQ(engine().registry().name_of(*engine().registry().find("Bot.dice_list[0]")),
              "GameManager.op_dice_list[0]");
}

} // namespace
