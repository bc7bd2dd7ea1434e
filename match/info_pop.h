// The scoring-information pop-up of the game scene: a button opens it over the table with a
// dimming layer that keeps the table from being touched, a close button removes both; opening and
// closing each report an event naming the match's step and whether the player leads. A component
// of the scene, reached only through its controls; the match goes on behind it.
#pragma once

#include "platform/core/component.h"

namespace platform {
class FieldTable;
class Image;
class SceneObject;
} // namespace platform

namespace yatzy {

class InfoPop : public platform::Component {
public:
    // Its fields by name and kind (presentation/info_pop_fields.cpp): the objects registered.
    static const platform::FieldTable& fields();

    platform::SceneObject* pop = nullptr; // hidden at scale 0 while closed
    platform::Image* panel = nullptr;     // the dimming layer; hidden and transparent while closed

    void open();
    void close();
    void panel_on();
    void panel_off();

private:
    void send(bool opened);
};

} // namespace yatzy
