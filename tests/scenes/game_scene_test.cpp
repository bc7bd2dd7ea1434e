// The game scene as built: every object a controller refers to is registered and wired, taps
// land on the control they aim at, the opponent's panel starts out of sight, and the content
// file is validated.
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/world/mesh_renderer.h"

#include "main/assets_choice.h"
#include "main/driver/driver.h"
#include "match/game_fixture.h"
#include "scenes/content.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

class GameScene : public test::GameSceneTest {
protected:
    // The base fixture is set up first, then the game is started, so each test below begins with
    // the scene's controllers in place.
    void SetUp() override {
        GameSceneTest::SetUp();
        start_game();
    }
};

// The scene's own names, and every object field of its controllers as their tables list them
// (an empty field is listed too, so it shows as missing).
std::vector<std::string> registered_names() {
    // Call this after the game has started: it hands the controllers' live instances to their
    // tables.
    std::vector<std::string> names = {"GameManager", "Bot", "FireworksParticleSoundSystem",
                                      "RotateFlareHolder"};
    // The first pair spells out its type because the element type of the list is deduced from it;
    // the second can then be bare braces. Both instances become plain pointers here, so each must
    // stand beside the table of its own class.
    for (const auto& [table, self] :
         {std::pair<const platform::FieldTable*, const void*>{&yatzy::GameManager::fields(),
                                                              yatzy::GameManager::instance},
          {&yatzy::Bot::fields(), yatzy::Bot::instance}}) {
        for (const auto& [name, object] : table->object_names(self)) {
            names.push_back(name);
        }
    }
    return names;
}

TEST_F(GameScene, EveryControllerFieldIsRegistered) {
    const std::vector<std::string> names = registered_names();
    // The scene's four, GameManager's 12 single fields and its lists, Bot's panel and dice.
    EXPECT_EQ(names.size(), 4u + 12u + 3u + 5u + 5u + 13u * 4u + 1u + 5u);
    // The sum above comes to 87. It is checked apart from the lookups because a field dropped from
    // a table would also vanish from these names, and the loop would then have nothing to miss.
    for (const auto& name : names) {
        EXPECT_NE(engine().registry().find(name), nullptr) << name;
    }
}

TEST_F(GameScene, ControllersAreWiredToTheSceneObjects) {
    EXPECT_EQ(gm().dice_list.size(), 5u);
    EXPECT_EQ(gm().op_dice_list.size(), 5u);
    EXPECT_EQ(gm().lights.size(), 3u);
    // These two lists are indexed up to 12 below, so a wrong size has to end the test at this
    // point.
    ASSERT_EQ(gm().writers.size(), 13u);
    ASSERT_EQ(gm().preview_texts.size(), 13u);
    EXPECT_EQ(gm().main_my_texts.size(), 13u);
    EXPECT_EQ(gm().main_op_texts.size(), 13u);
    const yatzy::Content content = yatzy::load_content(yatzy::built_assets_dir() + "/content.json");
    for (std::size_t i = 0; i < 13; ++i) {
        const yatzy::Writer& w = *gm().writers[i];
        // A cell's own index must match its place in the list: the captions, the preview labels
        // and the cell names are all matched by that same number here.
        EXPECT_EQ(w.index, static_cast<int>(i));
        EXPECT_EQ(w.text, gm().preview_texts[i]);
        // The hint's target: the first child of the parent of the preview label's parent.
        platform::SceneObject& row = *gm().preview_texts[i]->object().parent()->parent();
        EXPECT_EQ(&row, &object(cell(static_cast<int>(i))));
        EXPECT_NE(row.child(0).get_component<platform::Image>(), nullptr);
        EXPECT_EQ(row.child(0).get_component_in_children<platform::Label>()->text,
                  content.category_captions[i]);
    }
    for (std::size_t i = 0; i < 5; ++i) {
        for (const auto* list : {&gm().dice_list, &gm().op_dice_list}) {
            const yatzy::Dice& d = *(*list)[i];
            ASSERT_NE(d.lock_light, nullptr);
            EXPECT_EQ(d.sr, d.lock_light->get_component<platform::Image>());
            // The resting place a die remembers must be where it stands in the fresh scene, and
            // its lock light must start switched off.
            EXPECT_EQ(d.base_position, d.object().position());
            EXPECT_FALSE(d.lock_light->active_self());
        }
    }
    // One material per side, shared by its five dice.
    auto material = [](const yatzy::Dice* d) {
        // Returns the material itself, so the comparisons below ask whether two dice hold the same
        // one, not whether two materials look alike. The two sides must differ in this even though
        // both start with the white texture.
        return d->object().get_component<platform::MeshRenderer>()->material;
    };
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(material(gm().dice_list[i]), material(gm().dice_list[0]));
        EXPECT_EQ(material(gm().op_dice_list[i]), material(gm().op_dice_list[0]));
    }
    EXPECT_NE(material(gm().dice_list[0]), material(gm().op_dice_list[0]));
    EXPECT_EQ(material(gm().dice_list[0])->texture, "die_white");
    EXPECT_EQ(material(gm().op_dice_list[0])->texture, "die_white"); // card theme 0
    EXPECT_EQ(gm().white_texture, "die_white");
    EXPECT_EQ(gm().black_texture, "die_dark");
    EXPECT_FALSE(engine().find_objects_with_tag("size").empty());
    EXPECT_EQ(text("GameManager.my_score_text"), "0");
    EXPECT_EQ(text("GameManager.bonus_my_sum_text"), "0");
}

TEST_F(GameScene, TheOpponentsPanelStartsOutOfSightAndRestsOnTheTable) {
    platform::SceneObject& panel = object("Bot.bot_panel");
    EXPECT_EQ(panel.local_position(), platform::Vec3(0.0f, 10.0f, 0.0f));
    EXPECT_GT(panel.position().y, 960.0f + 200.0f); // above the canvas
    // Sixty frames pass with nobody opening the panel, and it must not drift from its place.
    frames(60);
    EXPECT_EQ(panel.local_position(), platform::Vec3(0.0f, 10.0f, 0.0f));
    bot().open_bot_panel();
    // Gives the opening 0.6 seconds of game time. The centre must then lie within 960 of the
    // middle, which is half of the 1920 canvas height checked below.
    advance(0.6);
    EXPECT_LT(std::fabs(panel.position().y), 960.0f);
    EXPECT_NEAR(panel.lossy_scale().y * 10.0f, 1920.0f, 1e-2f); // 10 units: a canvas height
}

TEST_F(GameScene, TapsLandOnTheControlTheyAimAt) {
    for (const char* name : {"GameManager.roll_button", "GameManager.play_button"}) {
        EXPECT_TRUE(click(name)) << name << " went to " << engine().last_click_name();
        // Time passes after each tap so that the roll begun by the first one is over before the
        // cells and dice are tapped.
        advance(2.0);
    }
    for (int i = 0; i < 13; ++i) {
        EXPECT_TRUE(click(cell(i))) << i << " went to " << engine().last_click_name();
    }
    for (int i = 0; i < 5; ++i) {
        const std::string die = "GameManager.dice_list[" + std::to_string(i) + "]";
        EXPECT_TRUE(click(die)) << die << " went to " << engine().last_click_name();
    }
    // The tap on the roll button above was the first roll, so these two make three. Without that
    // earlier tap the offer would not be due yet.
    roll_and_settle();
    roll_and_settle(); // the third roll shows the offer
    advance(0.5);
    EXPECT_TRUE(click("GameManager.extra_roll_button")) << engine().last_click_name();
}

TEST_F(GameScene, TheCoverTakesTapsDuringTheOpponentsTurn) {
    roll_and_settle();
    mark(12);
    // If the turn had not passed to the opponent, the tap below would say nothing about the cover,
    // so the test stops here.
    ASSERT_EQ(gm().turn, yatzy::GameManager::Turn::Bot);
    // The tap is aimed at the roll button, yet the name of what took it must be the panel.
    backend_.click(object("GameManager.roll_button"));
    EXPECT_EQ(engine().last_click_name(), "GameManager.panel");
    EXPECT_EQ(gm().count, 2);
}

TEST_F(GameScene, KeysPlayTheTable) {
    // The keys build on one another: the roll comes before the hold, the focus before Enter
    // chooses the cell, and the choice before Tab plays it.
    backend_.key(platform::Key::Space); // roll
    EXPECT_EQ(gm().count, 1);
    advance(2.0);
    backend_.key(platform::Key::Num1); // hold the first die
    EXPECT_TRUE(gm().dice_list[0]->isLocked);
    backend_.key(platform::Key::Down); // focus the first cell
    backend_.key(platform::Key::Enter);
    EXPECT_TRUE(gm().writers[0]->chosen);
    backend_.key(platform::Key::Tab); // play
    // The step moves on with Tab, not with Enter, which had merely marked the cell as chosen.
    EXPECT_EQ(gm().step, 1);
    frames(2);
    // The written cell lost the ring, and the next arrow passes over it.
    EXPECT_FALSE(object("GameManager.writers[0]").get_component<platform::Button>()->has_focus());
    // Twenty seconds of game time are enough for the opponent to finish. The check after it stops
    // the test if the turn has not come back, since the arrow key is tried on the player's own
    // turn.
    advance(20.0); // the opponent's turn
    ASSERT_EQ(gm().turn, yatzy::GameManager::Turn::Player);
    backend_.key(platform::Key::Down);
    EXPECT_TRUE(object("GameManager.writers[1]").get_component<platform::Button>()->has_focus());
}

TEST(GameSceneDriver, StartsOnItsOwnAsWellAsFromTheMenu) {
    yatzy::Driver driver;
    // Sends one command line to the driver and parses its reply as JSON. The driver is captured by
    // reference, so all the commands act on one session, and "start game" follows a menu that is
    // already running.
    auto ask = [&](const std::string& line) { return nlohmann::json::parse(driver.handle(line)); };
    EXPECT_EQ(ask("start")["scene"], "menu");
    EXPECT_EQ(ask("start game")["scene"], "game");
    EXPECT_EQ(ask("click GameManager.roll_button")["hit"], "GameManager.roll_button");
    // Two seconds let the roll play out before the sounds are asked for.
    EXPECT_EQ(ask("advance 2")["ok"], true);
    const auto sounds = ask("sounds")["sounds"];
    EXPECT_GE(sounds.size(), 5u); // five shakes at least
}

// --- content

class ContentFile : public ::testing::Test {
protected:
    // Writes the body to a file in the temporary folder and returns its path. Calls made under the
    // same random seed share one path, so a later body replaces an earlier one.
    std::string write(const std::string& body) {
        const auto dir =
            std::filesystem::temp_directory_path() /
            ("yatzy-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(dir);
        const auto path = dir / "content.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed out.
        std::ofstream(path) << body;
        return path.string();
    }

    // The message of the error that loading `body` raises, or "" when it loads.
    std::string error_of(const std::string& body) {
        // Just the parser's own error type is turned into text; any other exception goes on to
        // fail the test.
        try {
            yatzy::parse_content(body, "assets/content.json");
        } catch (const yatzy::ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(ContentFile, TheShippedFileHasEveryCaption) {
    const auto content = yatzy::load_content(yatzy::built_assets_dir() + "/content.json");
    ASSERT_EQ(content.category_captions.size(), 13u);
    EXPECT_EQ(content.category_captions[0], "Ones");
    EXPECT_EQ(content.category_captions[12], "Chance");
}

TEST_F(ContentFile, ProblemsNameTheFileAndTheField) {
    struct Case {
        const char* body;
        const char* mentions;
    };

    // The cases go from the outside in: text that is not JSON, JSON of the wrong kind, a missing
    // field, a field that is no list, a list too short, and last a full list of 13 with one bad
    // entry. In those last two the empty caption is the thirteenth, so index 12 is named, and the
    // number 4 stands at index 3.
    const std::vector<Case> cases = {
        {"{", "not valid JSON"},
        {"[]", "JSON object"},
        {"{}", "\"category_captions\" is missing"},
        {R"({"category_captions": "Ones"})", "\"category_captions\" must be a list of 13"},
        {R"({"category_captions": ["a","b"]})", "list of 13"},
        {R"({"category_captions": ["a","b","c","d","e","f","g","h","i","j","k","l",""]})",
         "category_captions[12]"},
        {R"({"category_captions": ["a","b","c",4,"e","f","g","h","i","j","k","l","m"]})",
         "category_captions[3]"},
    };
    for (const auto& c : cases) {
        const std::string message = error_of(c.body);
        EXPECT_NE(message.find("assets/content.json"), std::string::npos) << c.body;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    }
}

TEST_F(ContentFile, AMissingFileIsNamed) {
    try {
        yatzy::load_content("/nonexistent/yatzy/content.json");
        // Reached when loading returns without an error, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const yatzy::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/yatzy/content.json"), std::string::npos);
    }
}

TEST_F(ContentFile, TheAssetsFolderCanBeNamedByTheEnvironment) {
    // As a user or a test script sets it before starting a program: the entry points read it.
    const std::string built = yatzy::built_assets_dir();
    ::setenv("YATZY_ASSETS_DIR", "/somewhere/else", 1);
    EXPECT_EQ(yatzy::assets_dir_from_environment(), "/somewhere/else");
    ::unsetenv("YATZY_ASSETS_DIR");
    // With the variable gone the answer is the built folder again, so the environment is read on
    // each call and not once for good. Removing it also keeps the made-up folder from reaching
    // tests that run later in this process.
    EXPECT_EQ(yatzy::assets_dir_from_environment(), built);
    std::ifstream shipped(built + "/content.json");
    nlohmann::json doc = nlohmann::json::parse(shipped);
    // The caption is the text "13", not the number, which would be refused. It differs from the
    // shipped "Chance", so finding it below proves that the written file was the one loaded.
    doc["category_captions"][12] = "13";
    doc["later"] = {{"themes", nlohmann::json::array()}}; // fields it does not know are left
    const std::string path = write(doc.dump());
    EXPECT_EQ(yatzy::load_content(path).category_captions[12], "13");
}

} // namespace
