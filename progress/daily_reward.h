// The daily gift: a row of seven gifts of coins or diamonds, one given a day. While the menu runs
// it checks every frame whether the next gift is due (the due time is read from the store each
// time), pays it, opens the gift panel and sets the next one a day ahead; the panel offers the
// same gift once more for a rewarded advert. One lives per menu visit (a second one removes
// itself), reached through `instance`; the scene owns every object it refers to.
#pragma once

#include "platform/core/component.h"
#include "platform/time/date_time.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class FieldTable;
class Image;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

// One gift of the row: `value` coins when `type` is 0, else `value` diamonds.
struct daily_gift {
    std::int32_t value = 0;
    std::int32_t type = 0;
};

class DailyReward : public platform::Component {
public:
    // --- fields, in the order of the gift's data (the scene wires them)
    platform::SceneObject* daily_bonus_object = nullptr; // the gift panel
    // Per gift: a marker hidden once the row has passed that gift.
    std::vector<platform::SceneObject*> gift_panels;
    std::vector<platform::Label*> today_gift_text; // per gift: its amount
    std::vector<platform::Image*> today_gift_img;  // per gift: its small picture
    std::vector<platform::Image*> today_gift_big_img;
    std::vector<daily_gift> gift_values; // exactly 7; 0 is the first gift of the row
    std::string diamond_sprite;
    std::string coin_sprite;
    platform::Label* remaining_time_text = nullptr;
    static DailyReward* instance;
    // Its fields by name and kind (progress/daily_reward_fields.cpp): what tools read and the
    // objects registered.
    static const platform::FieldTable& fields();

    // Creation: registration (a second one removes itself).
    void awake() override;
    void on_destroy() override;
    // Once: gift_setter. Every frame: update_time.
    void start() override;
    void update(float dt) override;

    void gift_setter();
    void update_time();
    void open_gift();
    void give_reward();
    void save_date();
    void double_coins_video_watch();
    void give_double_reward();
    void close_gift();

    // The moment the next gift falls due, read from the six stored keys; each key absent reads
    // as the same part of the local time now.
    platform::DateTime due_time();

private:
    // The stored "gift" as read now: a value outside the row reads as gift 0, with one log line.
    std::int32_t read_gift();
    void pay(std::int32_t i, const char* what);
    void refresh_coins();
};

} // namespace yatzy
