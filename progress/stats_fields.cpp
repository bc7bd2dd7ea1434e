// Stats' field table: the chart's top line, and the records screen's objects.
#include "platform/core/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "progress/stats.h"

namespace yatzy {

// The chart's middle caption is not registered: tools read it through the top one.
const platform::FieldTable& Stats::fields() {
    // Built on the first call and kept until the program ends, so later calls return the same
    // table. It holds pointers to members, not addresses inside one Stats, so it doesn't depend on
    // which screen is live. `object` takes a single pointer field, `objects` a vector of pointers
    // and `value` the plain number, which is why `chart_top` is registered apart from its label.
    // The names are strings the compiler doesn't check: renaming a member leaves its string as it
    // was.
    static const auto table = platform::Fields<Stats>("Stats")
                                  .object("stats_panel", &Stats::stats_panel)
                                  .object("played_text", &Stats::played_text)
                                  .object("won_text", &Stats::won_text)
                                  .object("lost_text", &Stats::lost_text)
                                  .object("rate_text", &Stats::rate_text)
                                  .object("best_text", &Stats::best_text)
                                  .object("mean_text", &Stats::mean_text)
                                  .object("yatzy_text", &Stats::yatzy_text)
                                  .object("run_text", &Stats::run_text)
                                  .objects("my_bars", &Stats::my_bars)
                                  .objects("op_bars", &Stats::op_bars)
                                  .objects("left_marks", &Stats::left_marks)
                                  .object("chart_top_text", &Stats::chart_top_text)
                                  .object("chart_empty", &Stats::chart_empty)
                                  .objects("band_bars", &Stats::band_bars)
                                  .objects("band_texts", &Stats::band_texts)
                                  .value("chart_top", &Stats::chart_top);
    return table;
}

} // namespace yatzy
