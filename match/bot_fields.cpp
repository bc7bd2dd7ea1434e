// Bot's field table: its latest decision's figures and the objects the scene wires.
#include "platform/core/fields.h"

#include "match/bot.h"
#include "match/dice.h"

namespace yatzy {

const platform::FieldTable& Bot::fields() {
    static const auto table = platform::Fields<Bot>("Bot")
                                  .object("bot_panel", &Bot::bot_panel)
                                  .value("values", &Bot::values)
                                  .objects("dice_list", &Bot::dice_list)
                                  .value("temp_value_check", &Bot::temp_value_check)
                                  .value("count", &Bot::count)
                                  .value("max_value", &Bot::max_value)
                                  .value("index", &Bot::index);
    return table;
}

} // namespace yatzy
