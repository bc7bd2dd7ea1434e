// The scriptable advertising service and its two kinds of advert.
// Each load request is answered on its own, after the loading time set when it was made; a show
// answers at the next frame. Every answer goes through the main-thread queue.
#include "platform/backends/scripted/scripted_advertising.h"

#include "platform/backends/scripted/scripted_delivery.h"

#include <utility>

namespace platform {

class ScriptedAdvertising::Interstitial final : public InterstitialAd,
                                                public std::enable_shared_from_this<Interstitial> {
public:
    Interstitial(ScriptedAdvertising& owner, std::weak_ptr<bool> alive)
        : owner_(&owner)
        , alive_(std::move(alive)) {}

    void load() override {
        ScriptedAdvertising* svc = service();
        if (svc == nullptr) {
            return;
        }
        ++svc->interstitial_loads_;
        const LoadOutcome outcome = svc->next_load();
        detail::post_after_frames(
            svc->events_, outcome.frames,
            [self = shared_from_this(), outcome] { self->answer_load(outcome); });
    }

    bool is_loaded() const override { return loaded_; }

    // Not loaded: nothing happens, as on a phone (an interstitial has no failed-to-show event).
    void show() override {
        ScriptedAdvertising* svc = service();
        if (svc == nullptr || !loaded_) {
            return;
        }
        loaded_ = false;
        svc->shown_.push_back({"interstitial", label});
        svc->events_.post([self = shared_from_this()] {
            if (self->service() != nullptr && self->on_closed) {
                self->on_closed(*self);
            }
        });
    }

private:
    ScriptedAdvertising* service() const { return alive_.expired() ? nullptr : owner_; }

    void answer_load(const LoadOutcome& outcome) {
        if (service() == nullptr) {
            return;
        }
        if (outcome.fills) {
            loaded_ = true;
            if (on_loaded) {
                on_loaded(*this);
            }
        } else if (on_failed_to_load) {
            on_failed_to_load(*this, outcome.message);
        }
    }

    ScriptedAdvertising* owner_;
    std::weak_ptr<bool> alive_;
    bool loaded_ = false;
};

class ScriptedAdvertising::Rewarded final : public RewardedAd,
                                            public std::enable_shared_from_this<Rewarded> {
public:
    Rewarded(ScriptedAdvertising& owner, std::weak_ptr<bool> alive)
        : owner_(&owner)
        , alive_(std::move(alive)) {}

    void load() override {
        ScriptedAdvertising* svc = service();
        if (svc == nullptr) {
            return;
        }
        ++svc->rewarded_loads_;
        const LoadOutcome outcome = svc->next_load();
        detail::post_after_frames(
            svc->events_, outcome.frames,
            [self = shared_from_this(), outcome] { self->answer_load(outcome); });
    }

    bool is_loaded() const override { return loaded_; }

    // Opening, the reward when the mode pays, then closed, all at the next frame; an advert that
    // is not loaded reports that it failed to show.
    void show() override {
        ScriptedAdvertising* svc = service();
        if (svc == nullptr) {
            return;
        }
        auto self = shared_from_this();
        if (!loaded_) {
            svc->events_.post([self] {
                if (self->service() != nullptr && self->on_failed_to_show) {
                    self->on_failed_to_show(*self, "not ready");
                }
            });
            return;
        }
        loaded_ = false;
        svc->shown_.push_back({"rewarded", label});
        svc->events_.post([self] {
            if (self->service() != nullptr && self->on_opening) {
                self->on_opening(*self);
            }
        });
        if (svc->earn_) {
            svc->events_.post([self] {
                if (self->service() != nullptr && self->on_user_earned_reward) {
                    self->on_user_earned_reward(*self, AdReward{.type = "coins", .amount = 1.0});
                }
            });
        }
        svc->events_.post([self] {
            if (self->service() != nullptr && self->on_closed) {
                self->on_closed(*self);
            }
        });
    }

private:
    ScriptedAdvertising* service() const { return alive_.expired() ? nullptr : owner_; }

    void answer_load(const LoadOutcome& outcome) {
        if (service() == nullptr) {
            return;
        }
        if (outcome.fills) {
            loaded_ = true;
            if (on_loaded) {
                on_loaded(*this);
            }
        } else if (on_failed_to_load) {
            on_failed_to_load(*this, outcome.message);
        }
    }

    ScriptedAdvertising* owner_;
    std::weak_ptr<bool> alive_;
    bool loaded_ = false;
};

ScriptedAdvertising::ScriptedAdvertising(EventQueue& events)
    : events_(events)
    , alive_(std::make_shared<bool>(true)) {}

ScriptedAdvertising::~ScriptedAdvertising() = default;

void ScriptedAdvertising::initialize(std::function<void()> on_complete) {
    ++initialize_calls_;
    std::weak_ptr<bool> alive = alive_;
    events_.post([alive, on_complete = std::move(on_complete)] {
        if (!alive.expired() && on_complete) {
            on_complete();
        }
    });
}

std::shared_ptr<InterstitialAd> ScriptedAdvertising::create_interstitial(const std::string&) {
    auto ad = std::make_shared<Interstitial>(*this, alive_);
    let_go_of_unheld();
    adverts_.push_back(ad);
    ++created_;
    return ad;
}

std::shared_ptr<RewardedAd> ScriptedAdvertising::create_rewarded(const std::string&) {
    auto ad = std::make_shared<Rewarded>(*this, alive_);
    let_go_of_unheld();
    adverts_.push_back(ad);
    ++created_;
    return ad;
}

void ScriptedAdvertising::let_go_of_unheld() {
    // An advert that only the service still holds (the app let go of it and no answer for it is
    // on its way) goes now, so that a long run keeps a bounded number of them.
    std::erase_if(adverts_, [](const std::shared_ptr<void>& a) { return a.use_count() == 1; });
}

void ScriptedAdvertising::fail_next_loads(int count, std::string message) {
    failures_left_ = count < 0 ? 0 : count;
    failure_message_ = std::move(message);
}

std::vector<ShownAd> ScriptedAdvertising::take_shown() {
    std::vector<ShownAd> taken;
    taken.swap(shown_);
    return taken;
}

ScriptedAdvertising::LoadOutcome ScriptedAdvertising::next_load() {
    LoadOutcome outcome;
    outcome.frames = load_frames_;
    if (failures_left_ > 0) {
        --failures_left_;
        outcome.fills = false;
        outcome.message = failure_message_;
    } else if (!fill_) {
        outcome.fills = false;
        outcome.message = "No fill";
    }
    return outcome;
}

} // namespace platform
