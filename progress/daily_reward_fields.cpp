// DailyReward's field table: the row of gifts, the pictures' names and the gift panel's objects.
#include "platform/core/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "progress/daily_reward.h"

namespace yatzy {

namespace {

// Describes the daily gift component to code that reads fields by name, pairing each name with a
// member. The gifts are plain structs with no ready-made kind, so this writer emits them as a list
// of records, and the table refers to it. An empty row gives an empty list.
void write_gifts(const DailyReward& reward, platform::FieldWriter& w) {
    w.begin_list();
    for (const daily_gift& g : reward.gift_values) {
        w.begin_record();
        w.key("value");
        w.integer(g.value);
        w.key("type");
        w.integer(g.type);
        w.end_record();
    }
    w.end_list();
}

} // namespace

const platform::FieldTable& DailyReward::fields() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls share one table.
    static const auto table = platform::Fields<DailyReward>("DailyReward")
                                  .object("daily_bonus_object", &DailyReward::daily_bonus_object)
                                  .objects("gift_panels", &DailyReward::gift_panels)
                                  .objects("today_gift_text", &DailyReward::today_gift_text)
                                  .objects("today_gift_img", &DailyReward::today_gift_img)
                                  .objects("today_gift_big_img", &DailyReward::today_gift_big_img)
                                  .record("gift_values", true, write_gifts)
                                  .value("diamond_sprite", &DailyReward::diamond_sprite)
                                  .value("coin_sprite", &DailyReward::coin_sprite)
                                  .object("remaining_time_text", &DailyReward::remaining_time_text);
    return table;
}

} // namespace yatzy
