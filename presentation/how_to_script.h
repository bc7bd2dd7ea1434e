// Shows and hides the how-to-play panel of the game scene, at once, with no animation and no
// event. A component of the scene, reached only through its controls; the panel's texts are the
// scene's.
#pragma once

#include "platform/core/component.h"

namespace platform {
class FieldTable;
class SceneObject;
} // namespace platform

namespace yatzy {

class HowToScript : public platform::Component {
public:
    // Its fields by name and kind (presentation/how_to_script_fields.cpp): the objects registered.
    static const platform::FieldTable& fields();

    platform::SceneObject* how_to_panel = nullptr;

    void open_pause();
    void close_pause();
};

} // namespace yatzy
