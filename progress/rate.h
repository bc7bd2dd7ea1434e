// The controller of the rating prompt of the game scene: a small panel above the end-of-match
// panel with three answers. Yes pays 5000 coins, stops the prompt for good and opens the app's
// store page; later only closes it; never stops it for good. One lives per game scene (a second
// one removes itself), reached through `instance`. Whether the prompt opens is PopUps' call.
#pragma once

#include "platform/core/component.h"

#include <string>

namespace platform {
class FieldTable;
class SceneObject;
} // namespace platform

namespace yatzy {

class Rate : public platform::Component {
public:
    static Rate* instance;
    // Its fields by name and kind (progress/rate_fields.cpp): what tools read and the objects
    // registered.
    static const platform::FieldTable& fields();
    platform::SceneObject* rate_panel = nullptr;
    // The app's page in the store, from the publisher's settings (set by the scene).
    std::string store_page;

    void awake() override;
    void on_destroy() override;

    void open_rate();
    void close_rate();
    void rate_yes();
    void rate_later();
    void rate_never();
};

} // namespace yatzy
