// One tile of the themes shop: a card (dice) or background theme with its colour, its price and
// either the buy button (for sale) or the use button ("USE" when owned, "IN USE" when chosen).
// A component on the tile's object in the menu's themes pop-up, owned by that scene; it reaches
// the shop's controller through its `instance` and the menu through the links the scene gives it,
// and lays nothing out.
#pragma once

#include "platform/core/component.h"

#include <cstdint>
#include <functional>

namespace platform {
class Image;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

class ThemeObject : public platform::Component {
public:
    // --- fields, in the order of the tile's data (the scene wires the objects)
    platform::SceneObject* sell_go = nullptr; // price label and buy button
    // The use button; its image's colour shows the state (white: owned, green: in use).
    platform::SceneObject* use_go = nullptr;
    platform::Label* use_text = nullptr; // "USE" or "IN USE"
    std::int32_t price = 0;
    platform::Label* price_text = nullptr;
    std::int32_t index = 0; // the tile's place in its list, given when the controller starts
    platform::Image* color_img = nullptr; // the theme's colour, as the dice take it

    // --- links the scene sets: what this controller asks of those above it, looked up at the
    // moment of use; each says whether one was there
    std::function<bool()> show_coins;      // the menu's coin label refreshed
    std::function<bool()> open_not_enough; // the menu's not-enough-coins pop-up

    void set_price(std::int32_t money);
    // Owned: the use button with "USE" on white.
    void set_bought();
    // For sale: the price and the buy button.
    void set_sell();
    // Puts this theme in use; the one in use before goes back to owned.
    void set_in_use_card();
    void set_in_use_bg();
    // Buys this theme with coins (or opens the not-enough-coins pop-up); it is not put in use.
    void buy_card();
    void buy_bg();

    // The three looks a tile can have, for inspection.
    enum class Look { ForSale, Owned, InUse };
    Look look() const;

private:
    void show_use_button(const char* caption);
    void set_use_color(float r, float g, float b);
    bool buy(bool card);
    void set_in_use(bool card);
};

} // namespace yatzy
