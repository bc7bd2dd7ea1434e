// CoachReview's field table: the review panel's objects. The end panel's button that opens it
// is read by its operation's name, "CoachReview.open_review".
#include "platform/core/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "match/coach_review.h"

namespace yatzy {

const platform::FieldTable& CoachReview::fields() {
    static const auto table = platform::Fields<CoachReview>("CoachReview")
                                  .object("review_panel", &CoachReview::review_panel)
                                  .object("summary_text", &CoachReview::summary_text)
                                  .objects("turn_texts", &CoachReview::turn_texts)
                                  .objects("chart_bars", &CoachReview::chart_bars)
                                  .object("chart_top_text", &CoachReview::chart_top_text)
                                  .object("chart_base_text", &CoachReview::chart_base_text);
    return table;
}

} // namespace yatzy
