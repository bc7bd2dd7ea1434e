// HowToScript's field table: its panel.
#include "platform/core/fields.h"

#include "presentation/how_to_script.h"

namespace yatzy {

const platform::FieldTable& HowToScript::fields() {
    static const auto table = platform::Fields<HowToScript>("HowToScript")
                                  .object("how_to_panel", &HowToScript::how_to_panel);
    return table;
}

} // namespace yatzy
