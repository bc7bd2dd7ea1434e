// Rate's field table: its panel.
#include "platform/core/fields.h"

#include "progress/rate.h"

namespace yatzy {

const platform::FieldTable& Rate::fields() {
    static const auto table =
        platform::Fields<Rate>("Rate").object("rate_panel", &Rate::rate_panel);
    return table;
}

} // namespace yatzy
