// The settings file: the shipped one is valid and complete, and every field that is missing or
// malformed stops the app with a message naming the file and the field.
#include "scenes/content.h"
#include "scenes/settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Checks the settings reader from both sides: good documents must come back with their values in
// place, and broken ones must raise a SettingsError whose text starts with the file and what is
// wrong in it. The broken ones are built in memory: valid() gives a complete document, a change
// spoils one spot, and the dumped text goes to settings_error(). That helper turns the outcome
// into a string, the exception's message or an empty text when the parse succeeds, so a table can
// compare it. An exception of another type passes through and fails the test.
std::string settings_error(const std::string& body) {
    try {
        yatzy::parse_settings(body, "assets/settings.json");
    } catch (const yatzy::SettingsError& e) {
        return e.what();
    }
    return "";
}

// A complete, valid document to break one field at a time.
json valid() {
    json products = json::array();
    // The ids must run from gems_1 to gems_4 in this order, since the parser ties a pack's place
    // to its id: products[1] has to be gems_2.
    for (int i = 1; i <= 4; ++i) {
        const std::string id = "gems_" + std::to_string(i);
        // The inner braces are pairs that begin with a string, which nlohmann reads as one object,
        // so a push adds a single pack with five keys.
        products.push_back(
            {{"id", id}, {"store_id", id}, {"title", "T"}, {"description", "D"}, {"price", "$1"}});
    }
    // The values keep the rules that the bad cases break one by one: the leaderboard ids have 18
    // characters and differ in the last, and game_key is 32 hexadecimal digits. A new required
    // field has to be added here too, or the tests that parse this document fail.
    return {
        {"display_name", "Y"},
        {"store_page", "https://x.example/a"},
        {"adverts",
         {{"interstitial", "pub-1/0123456789"},
          {"rewarded", "pub-1/9876543210"},
          {"reward", {{"type", "coins"}, {"amount", 2}}}}},
        {"leaderboards",
         {{"leaderboard_best_yatzy_player",
           {{"id", "AAAAAAAAAAAAAAAAA1"},
            {"title", "A"},
            {"score_format", "level_and_experience"}}},
          {"leaderboard_most_addicted_player",
           {{"id", "AAAAAAAAAAAAAAAAA2"}, {"title", "B"}, {"score_format", "number"}}},
          {"leaderboard_total_number_of_yatzy",
           {{"id", "AAAAAAAAAAAAAAAAA3"}, {"title", "C"}, {"score_format", "number"}}}}},
        {"products", products},
        {"analytics", {{"game_key", std::string(32, 'a')}, {"secret_key", std::string(40, '0')}}}};
}

// Looks at rules and not at fixed texts, so a new name or price in the shipped file does not break
// the test.
TEST(SettingsFile, TheShippedFileIsValid) {
    const yatzy::Settings s = yatzy::load_settings(yatzy::built_assets_dir() + "/settings.json");
    EXPECT_FALSE(s.display_name.empty());
    // With a start position of 0, rfind can match at index 0 alone, so a result of 0 means the
    // text begins with the scheme; anything else gives npos.
    EXPECT_EQ(s.store_page.rfind("https://", 0), 0u);
    EXPECT_NE(s.adverts.interstitial, s.adverts.rewarded);
    for (std::size_t i = 0; i < s.products.size(); ++i) {
        // The index counts from 0 and the ids from 1: products[0] must be gems_1 and products[3]
        // gems_4.
        EXPECT_EQ(s.products[i].id, "gems_" + std::to_string(i + 1));
        EXPECT_FALSE(s.products[i].price.empty());
    }
    EXPECT_EQ(s.leaderboards[0].id.size(), 18u);
}

// The two advert ids differ in the sample, as do the leaderboards' ids and titles, so a reader
// that swapped two of them would be caught here.
TEST(SettingsFile, ACompleteDocumentReadsFieldByField) {
    const yatzy::Settings s = yatzy::parse_settings(valid().dump(), "assets/settings.json");
    EXPECT_EQ(s.adverts.rewarded, "pub-1/9876543210");
    EXPECT_EQ(s.advert_reward.type, "coins");
    EXPECT_EQ(s.advert_reward.amount, 2.0);
    EXPECT_EQ(s.leaderboards[1].id, "AAAAAAAAAAAAAAAAA2");
    EXPECT_EQ(s.leaderboards[2].title, "C");
    // Place 0 is leaderboard_best_yatzy_player, the one board of the sample that is scored by
    // level and experience; the other two use plain numbers.
    EXPECT_EQ(s.leaderboards[0].score_format, yatzy::ScoreFormat::LevelAndExperience);
    EXPECT_EQ(s.leaderboards[1].score_format, yatzy::ScoreFormat::Number);
    EXPECT_EQ(s.products[3].store_id, "gems_4");
    EXPECT_EQ(s.analytics.game_key, std::string(32, 'a'));
}

TEST(SettingsFile, ABadFileIsNamedWithItsField) {
    struct Case {
        std::string body;
        std::string message;
    };

    // Each call changes a fresh valid() document, so the changes do not pile up and a case fails
    // for its own fault alone.
    auto with = [](const std::function<void(json&)>& change) {
        json doc = valid();
        change(doc);
        return doc.dump();
    };
    // The first two bodies are written out by hand: the first is not JSON at all and the second
    // has no fields to change. In the others, a missing field, a wrong type and a wrong value have
    // their own messages, so the expected text also shows which check caught the fault.
    const std::vector<Case> cases = {
        {"{", "assets/settings.json: is not valid JSON"},
        {"[]", "assets/settings.json: must hold a JSON object"},
        {with([](json& d) { d.erase("display_name"); }),
         "assets/settings.json: field \"display_name\" is missing"},
        {with([](json& d) { d["display_name"] = ""; }),
         "assets/settings.json: field \"display_name\" must be a non-empty text"},
        {with([](json& d) { d.erase("store_page"); }),
         "assets/settings.json: field \"store_page\" is missing"},
        {with([](json& d) { d["store_page"] = 7; }),
         "assets/settings.json: field \"store_page\" must be a non-empty text"},
        {with([](json& d) { d["store_page"] = "file:///etc/passwd"; }),
         "assets/settings.json: field \"store_page\" must be a web address"},
        {with([](json& d) { d["store_page"] = "https://a b"; }),
         "assets/settings.json: field \"store_page\" must be a web address"},
        {with([](json& d) { d["store_page"] = "https://"; }),
         "assets/settings.json: field \"store_page\" must be a web address"},
        {with([](json& d) { d.erase("adverts"); }),
         "assets/settings.json: field \"adverts\" is missing"},
        {with([](json& d) { d["adverts"]["rewarded"] = "pub-1/12345"; }),
         "assets/settings.json: field \"adverts.rewarded\" must be a publisher identifier"},
        {with([](json& d) { d["adverts"]["interstitial"] = "/0123456789"; }),
         "assets/settings.json: field \"adverts.interstitial\" must be a publisher identifier"},
        {with([](json& d) { d["adverts"]["interstitial"] = "pub 1/0123456789"; }),
         "assets/settings.json: field \"adverts.interstitial\" must be a publisher identifier"},
        {with([](json& d) { d["adverts"].erase("reward"); }),
         "assets/settings.json: field \"adverts.reward\" is missing"},
        {with([](json& d) { d["adverts"]["reward"]["type"] = ""; }),
         "assets/settings.json: field \"adverts.reward.type\" must be a non-empty text"},
        {with([](json& d) { d["adverts"]["reward"]["amount"] = 0; }),
         "assets/settings.json: field \"adverts.reward.amount\" must be a positive number"},
        {with([](json& d) { d["adverts"]["reward"]["amount"] = "1"; }),
         "assets/settings.json: field \"adverts.reward.amount\" must be a positive number"},
        {with([](json& d) { d["leaderboards"].erase("leaderboard_most_addicted_player"); }),
         "assets/settings.json: field \"leaderboards.leaderboard_most_addicted_player\" is "
         "missing"},
        {with([](json& d) { d["leaderboards"]["leaderboard_best_yatzy_player"]["id"] = "SHORT"; }),
         "assets/settings.json: field \"leaderboards.leaderboard_best_yatzy_player.id\" must be "
         "an identifier of 18"},
        {with([](json& d) {
             // This id has the right length, but valid() already gives it to
             // leaderboard_best_yatzy_player, so the check for repeats must catch it and not the
             // one for length.
             d["leaderboards"]["leaderboard_total_number_of_yatzy"]["id"] = "AAAAAAAAAAAAAAAAA1";
         }),
         "assets/settings.json: field \"leaderboards.leaderboard_total_number_of_yatzy.id\" "
         "repeats"},
        {with([](json& d) { d["leaderboards"]["leaderboard_best_yatzy_player"].erase("title"); }),
         "assets/settings.json: field \"leaderboards.leaderboard_best_yatzy_player.title\" is "
         "missing"},
        {with([](json& d) {
             d["leaderboards"]["leaderboard_most_addicted_player"].erase("score_format");
         }),
         "assets/settings.json: field "
         "\"leaderboards.leaderboard_most_addicted_player.score_format\" is missing"},
        {with([](json& d) {
             // A non-empty text passes the type check, so the message must come from the list of
             // allowed formats.
             d["leaderboards"]["leaderboard_best_yatzy_player"]["score_format"] = "level";
         }),
         "assets/settings.json: field \"leaderboards.leaderboard_best_yatzy_player.score_format\" "
         "must be \"number\" or \"level_and_experience\""},
        {with([](json& d) {
             // A number is stopped by the type check before the allowed formats are looked at,
             // hence a different message from the case above.
             d["leaderboards"]["leaderboard_total_number_of_yatzy"]["score_format"] = 1;
         }),
         "assets/settings.json: field "
         "\"leaderboards.leaderboard_total_number_of_yatzy.score_format\" must be a non-empty "
         "text"},
        {with([](json& d) { d["products"].erase(3); }),
         "assets/settings.json: field \"products\" must list the four coin packs"},
        {with([](json& d) { d["products"][1]["id"] = "gems_9"; }),
         "assets/settings.json: field \"products[1].id\" must be \"gems_2\""},
        {with([](json& d) { d["products"][2]["price"] = ""; }),
         "assets/settings.json: field \"products[2].price\" must be a non-empty text"},
        {with([](json& d) { d["products"][0] = 5; }),
         "assets/settings.json: field \"products[0]\" must be an object"},
        {with([](json& d) { d["analytics"]["game_key"] = "xyz"; }),
         "assets/settings.json: field \"analytics.game_key\" must be 32 hexadecimal digits"},
        {with([](json& d) { d["analytics"].erase("secret_key"); }),
         "assets/settings.json: field \"analytics.secret_key\" is missing"},
    };
    for (const auto& c : cases) {
        // Compares the start of the message, so the parser may add details after the expected
        // text. If a bad body parsed, settings_error() would give an empty text, the search would
        // return npos and the case would fail.
        EXPECT_EQ(settings_error(c.body).rfind(c.message, 0), 0u)
            << c.body << " gave " << settings_error(c.body);
    }
    // The unchanged document must parse; otherwise the failures above could come from the sample
    // and not from the changes.
    EXPECT_EQ(settings_error(valid().dump()), "");
    try {
        yatzy::load_settings("/nonexistent/settings.json");
        // Reached when load_settings() throws nothing; without this line a missing file that
        // loaded would pass unnoticed.
        ADD_FAILURE() << "a missing file loaded";
    } catch (const yatzy::SettingsError& e) {
        // Here the whole message is compared, not just its start.
        EXPECT_EQ(std::string(e.what()),
                  "/nonexistent/settings.json: cannot be read (missing file?)");
    }
}

} // namespace
