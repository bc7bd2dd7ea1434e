// InfoPop's field table: the scoring pop-up and its dimming layer.
#include "platform/core/fields.h"
#include "platform/ui/image.h"

#include "match/info_pop.h"

namespace yatzy {

const platform::FieldTable& InfoPop::fields() {
    static const auto table = platform::Fields<InfoPop>("InfoPop")
                                  .object("pop", &InfoPop::pop)
                                  .object("panel", &InfoPop::panel);
    return table;
}

} // namespace yatzy
