// A sheet cell's taps and the rules by which a tap chooses it.
#include "match/writer.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/analytics.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include "base/analytics_events.h"
#include "base/stored_keys.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/sheet_position.h"

namespace yatzy {

namespace {

// The live match controller, or null with one log line naming the cell's operation.
GameManager* match(platform::Engine& engine, const char* operation) {
    // Looked up afresh on each call, so a cell holds no pointer to a controller; callers must
    // handle null.
    if (GameManager::instance == nullptr) {
        engine.log().line(std::string("Writer.") + operation + ": no match is running");
    }
    return GameManager::instance;
}

} // namespace

// Stores the score before write_preview decides whether the tap counts, so a refused tap still
// changes `score` while the label and `chosen` keep their old values. The other scoring methods
// work the same way.
void Writer::get_one_values(int value) {
    if (GameManager* gm = match(engine(), "get_one_values")) {
        score = gm->get_one_values(value);
        write_preview();
    }
}

void Writer::get_x_kat(int k) {
    if (GameManager* gm = match(engine(), "get_x_kat")) {
        score = gm->get_x_kat(k);
        write_preview();
    }
}

void Writer::get_fullhouse() {
    if (GameManager* gm = match(engine(), "get_fullhouse")) {
        score = gm->get_fullhouse();
        write_preview();
    }
}

void Writer::get_small() {
    if (GameManager* gm = match(engine(), "get_small")) {
        score = gm->get_small();
        write_preview();
    }
}

void Writer::get_large() {
    if (GameManager* gm = match(engine(), "get_large")) {
        score = gm->get_large();
        write_preview();
    }
}

void Writer::yahtzee() {
    if (GameManager* gm = match(engine(), "yahtzee")) {
        score = gm->yahtzee();
        write_preview();
    }
}

void Writer::get_all_sum() {
    if (GameManager* gm = match(engine(), "get_all_sum")) {
        score = gm->get_all_sum();
        write_preview();
    }
}

void Writer::write_preview() {
    GameManager* gm = match(engine(), "write_preview");
    if (gm == nullptr || gm->dice_list.empty()) {
        return;
    }
    // Must come before is_free below, which is asked about this index.
    if (index < 0 || index >= rules::category_count) {
        engine().log().line("Writer.write_preview: the cell's category " + std::to_string(index) +
                            " is not on the sheet");
        return;
    }
    // The first die stands for all of them in the checks below; the empty test above makes front()
    // valid.
    const Dice& first = *gm->dice_list.front();
    if (first.object().local_scale().x < 0.5f) {
        return; // before the first roll of the turn, or late in a marking flight
    }
    if (!read_sheets(*gm).player.is_free(index)) {
        return;
    }
    // Both tests are needed: a handle never assigned is also not active, so is_active() alone
    // would let an unthrown die through. A completed or killed tween passes.
    if (first.tween.empty() || first.tween.is_active()) {
        return; // never thrown in this match, or still settling
    }
    if (gm->is_player_marking()) {
        return;
    }
    analytics_events::write_preview(engine().analytics(), gm->step, gm->my_score, gm->op_score);
    // Runs before this cell sets its own label and flag, so the reset cannot undo the new choice.
    gm->reset_preview_chosen();
    if (text != nullptr) {
        // A score of 0 is not refused: it shows as "0" and can be chosen like any other.
        text->text = std::to_string(score);
        text->color = chosen_color;
    }
    chosen = true;
    if (gm->play_button != nullptr) {
        gm->play_button->interactable = true;
    }
    platform::PreferenceStore& prefs = engine().prefs();
    // A missing key reads as 1, so the first accepted tap stores 0 and plays the animation; later
    // taps read 0 and skip it. Refused taps return earlier and leave the key alone.
    if (prefs.get_int(keys::user_first, 1) == 1) {
        prefs.set_int(keys::user_first, 0);
        gm->play_animation();
    }
}

} // namespace yatzy
