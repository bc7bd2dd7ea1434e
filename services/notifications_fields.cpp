// Notifications's field table: it has no fields that tools read; its state says whether it is live.
#include "platform/core/fields.h"

#include "services/notifications.h"

namespace yatzy {

const platform::FieldTable& Notifications::fields() {
    static const platform::Fields<Notifications> table("Notifications");
    return table;
}

} // namespace yatzy
