// `set_dice player|bot V1..V5` and `score V1..V5`.
#include "main/driver/match_commands.h"

#include "platform/core/scene_object.h"

#include "main/driver/driver.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/scoring.h"

#include <array>

namespace yatzy {

using nlohmann::json;

namespace {

// Reads five consecutive arguments from position `first` on, so both commands check the argument
// count before calling it. set_dice passes 1 to step over the side's name; score passes 0.
std::array<int, 5> five_faces(const Driver::Args& a, std::size_t first) {
    std::array<int, 5> faces{};
    for (std::size_t i = 0; i < faces.size(); ++i) {
        faces[i] = static_cast<int>(
            args::integer(a[first + i], 1, 6, "V" + std::to_string(i + 1) + " (a face)"));
    }
    return faces;
}

} // namespace

void add_match_commands(Driver& driver) {
    driver.add_command("set_dice", [](const Driver::Args& a, json& out) {
        args::expect_count(a, 6, 6, "set_dice player|bot V1 V2 V3 V4 V5");
        if (a[0] != "player" && a[0] != "bot") {
            throw CommandError{"the side must be player or bot, not \"" + a[0] + "\""};
        }
        // The faces are read before the live match is looked up, so the arguments are dealt with
        // before a missing match is reported.
        const std::array<int, 5> faces = five_faces(a, 1);
        GameManager* gm = GameManager::instance;
        if (gm == nullptr) {
            throw CommandError{"GameManager has no live instance (start game first)"};
        }
        const bool player = a[0] == "player";
        const std::vector<Dice*>& dice = player ? gm->dice_list : gm->op_dice_list;
        // Bounded by both sizes: a side with fewer than five dice ignores the surplus faces, and
        // an empty list turns nothing.
        for (std::size_t i = 0; i < dice.size() && i < faces.size(); ++i) {
            dice[i]->object().set_local_euler(dice[i]->get_rotation_vector(faces[i]));
        }
        // The loop above only turns the dice, so the side's values have to be gathered again
        // before dice_values is reported.
        player ? gm->get_dice_values() : gm->get_op_dice_values();
        out["dice_values"] = gm->dice_values;
    });
    driver.add_command("score", [](const Driver::Args& a, json& out) {
        args::expect_count(a, 5, 5, "score V1 V2 V3 V4 V5");
        const std::array<int, 5> faces = five_faces(a, 0);
        const auto scores = scoring::score_all(faces);
        out["scores"] = json(std::vector<int>(scores.begin(), scores.end()));
    });
}

} // namespace yatzy
