// The content file's themes and gifts: the shipped file holds what the shop and the daily gift
// need, and each kind of mistake in those fields is named with the file and the field.
#include "scenes/content.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Parses the shipped file anew on each call, so a change one case makes to its document never
// reaches the next case.
json shipped() {
    std::ifstream in(yatzy::built_assets_dir() + "/content.json");
    return json::parse(in);
}

// The message that loading the shipped file with one change raises, or "" when it loads.
std::string error_after(const std::function<void(json&)>& change) {
    // The changed document goes back to text, so the mistake takes the parser's whole path from
    // raw JSON on. Nothing is written to disk: the file name handed over below is there for the
    // message to quote. An exception of another type than ContentError is not caught here and
    // fails the test that called.
    json doc = shipped();
    change(doc);
    try {
        yatzy::parse_content(doc.dump(), "assets/content.json");
    } catch (const yatzy::ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(ContentThemes, TheShippedFileHoldsTheShopAndTheGifts) {
    const yatzy::Content c = yatzy::load_content(yatzy::built_assets_dir() + "/content.json");
    EXPECT_GE(c.card_themes.size(), 20u);
    EXPECT_GE(c.bg_themes.size(), 2u);
    EXPECT_EQ(c.card_themes[0].price, 0);
    EXPECT_EQ(c.bg_themes[0].price, 0);
    EXPECT_EQ(c.card_themes[1].color, platform::Color::rgb255(255, 214, 92));
    // Must hold before the first gift is indexed below, so a wrong count ends the test here.
    ASSERT_EQ(c.daily_gifts.size(), 7u);
    EXPECT_EQ(c.daily_gifts[0].type, 0);
    for (const auto& t : c.card_themes) {
        EXPECT_FALSE(t.name.empty());
        EXPECT_EQ(t.color.a, 1.0f);
    }
}

TEST(ContentThemes, MistakesAreNamedWithTheFileAndTheField) {
    struct Case {
        std::function<void(json&)> change;
        const char* mentions;
    };

    // Each case breaks one field of an otherwise good file and gives a piece of the message to
    // look for, often cut short so that the rest of the wording may change. The values sit just
    // past a limit or are of the wrong kind: a price of 4294967296 is 2 to the 32nd, which would
    // turn into a harmless 0 if it were cut to 32 bits before the range check.
    const std::vector<Case> cases = {
        {[](json& d) { d.erase("card_themes"); }, "\"card_themes\" is missing"},
        {[](json& d) { d["card_themes"] = json::array(); }, "\"card_themes\" must be a list of at "
                                                            "least 15"},
        {[](json& d) {
             // Takes themes off the end until 14 are left, one below the least number allowed. The
             // themes that stay are untouched, so the length is the one thing wrong.
             while (d["card_themes"].size() > 14) {
                 d["card_themes"].erase(d["card_themes"].size() - 1);
             }
         },
         "at least 15 themes"},
        {[](json& d) { d["bg_themes"] = json::array(); },
         "\"bg_themes\" must be a list of at least 1"},
        {[](json& d) { d["card_themes"][3] = 7; }, "\"card_themes[3]\" must be an object"},
        {[](json& d) { d["card_themes"][3].erase("name"); }, "\"card_themes[3].name\" is missing"},
        {[](json& d) { d["card_themes"][3]["name"] = ""; },
         "\"card_themes[3].name\" must be a non"},
        {[](json& d) { d["card_themes"][3]["color"] = "red"; },
         "\"card_themes[3].color\" must be a "
         "list of 3 or 4"},
        {[](json& d) {
             // The library makes a list of these braces, since an object would need pairs that
             // start with a string. Two channels are one too few.
             d["card_themes"][3]["color"] = {1, 2};
         },
         "\"card_themes[3].color\""},
        {[](json& d) {
             // 256 is the first value past the range. It stands third, so the message must point
             // at index 2 and not just at the colour.
             d["card_themes"][3]["color"] = {1, 2, 256};
         },
         "\"card_themes[3].color[2]\" must be a whole number from 0 to 255"},
        {[](json& d) {
             // 0.5 lies between 0 and 255, so a range check alone would let it through; it must
             // fail for not being whole.
             d["card_themes"][3]["color"] = {1, 2, 0.5};
         },
         "\"card_themes[3].color[2]\""},
        {[](json& d) { d["bg_themes"][1]["price"] = -1; }, "\"bg_themes[1].price\" must be a whole "
                                                           "number from 0"},
        {[](json& d) { d["bg_themes"][1]["price"] = 4294967296LL; }, "\"bg_themes[1].price\""},
        {[](json& d) { d["bg_themes"][1]["price"] = "100"; }, "\"bg_themes[1].price\""},
        {[](json& d) { d["card_themes"][0]["price"] = 10; }, "\"card_themes[0].price\" must be 0"},
        {[](json& d) { d.erase("daily_gifts"); }, "\"daily_gifts\" is missing"},
        {[](json& d) { d["daily_gifts"].erase(6); }, "\"daily_gifts\" must be a list of exactly 7"},
        {[](json& d) { d["daily_gifts"].push_back(d["daily_gifts"][0]); }, "exactly 7"},
        {[](json& d) { d["daily_gifts"][4].erase("type"); }, "\"daily_gifts[4].type\" is missing"},
        {[](json& d) { d["daily_gifts"][4]["value"] = 0; }, "\"daily_gifts[4].value\" must be a "
                                                            "whole number from 1"},
        {[](json& d) { d["daily_gifts"][4]["value"] = 2.5; }, "\"daily_gifts[4].value\""},
        {[](json& d) { d["daily_gifts"][0]["type"] = 1; }, "\"daily_gifts[0].type\" must be 0"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string message = error_after(cases[i].change);
        // A search backwards from position 0 can match at the start alone, so this asks that the
        // message begins with the file name. An empty message, from a change that loaded without
        // error, fails here too.
        EXPECT_EQ(message.rfind("assets/content.json: ", 0), 0u) << i << ": " << message;
        EXPECT_NE(message.find(cases[i].mentions), std::string::npos) << i << ": " << message;
    }
    // An alpha channel is taken; other gift kinds than 0 are diamonds.
    EXPECT_EQ(error_after([](json& d) {
                  // Theme 3 and gift 3 are changed in one document, and the empty message shows
                  // that both were taken. Gift 0 would not do for the second change, as its type
                  // must stay 0.
                  d["card_themes"][3]["color"] = {1, 2, 3, 128};
                  d["daily_gifts"][3]["type"] = 5;
              }),
              "");
}

} // namespace
