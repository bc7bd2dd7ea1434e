// Purchaser's field table: its class-wide product identifiers and state, and the coin store's
// price labels of an instance.
#include "platform/core/fields.h"
#include "platform/ui/label.h"

#include "shop/purchaser.h"

namespace yatzy {

const platform::FieldTable& Purchaser::fields() {
    static const auto table =
        platform::Fields<Purchaser>("Purchaser")
            .class_value("gems_1", [] { return Purchaser::gems_1; })
            .class_value("gems_2", [] { return Purchaser::gems_2; })
            .class_value("gems_3", [] { return Purchaser::gems_3; })
            .class_value("gems_4", [] { return Purchaser::gems_4; })
            .class_value("initialized", [] { return Purchaser::IsInitialized(); })
            .object("gems1_text", &Purchaser::gems1_text)
            .object("gems2_text", &Purchaser::gems2_text)
            .object("gems3_text", &Purchaser::gems3_text)
            .object("gems4_text", &Purchaser::gems4_text)
            .object("unavailable_notice", &Purchaser::unavailable_notice);
    return table;
}

} // namespace yatzy
