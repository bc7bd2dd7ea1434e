// Store's field table: it has no fields that tools read; its state says whether it is live.
#include "platform/core/fields.h"

#include "shop/store.h"

namespace yatzy {

const platform::FieldTable& Store::fields() {
    static const platform::Fields<Store> table("Store");
    return table;
}

} // namespace yatzy
