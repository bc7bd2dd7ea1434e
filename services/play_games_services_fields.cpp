// PlayGamesServices's field table: it has no fields that tools read; its state says whether it is
// live.
#include "platform/core/fields.h"

#include "services/play_games_services.h"

namespace yatzy {

const platform::FieldTable& PlayGamesServices::fields() {
    static const platform::Fields<PlayGamesServices> table("PlayGamesServices");
    return table;
}

} // namespace yatzy
