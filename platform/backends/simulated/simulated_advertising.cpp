// The shared advertising logic: both kinds of advert, which hand their loads and shows to the
// service that made them, and the service's list of adverts and record of adverts shown.
#include "platform/backends/simulated/simulated_advertising.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace platform {

// An advert of either kind (InterstitialAd or RewardedAd): loads and shows go to the service,
// events to the callbacks.
template <class Ad>
class SimulatedAdvertising::Advert : public Ad,
                                     public SimulatedAdvert,
                                     public std::enable_shared_from_this<Advert<Ad>> {
public:
    Advert(SimulatedAdvertising& owner, std::weak_ptr<bool> alive)
        : owner_(&owner)
        , alive_(std::move(alive)) {}

    void load() override {
        if (SimulatedAdvertising* s = service()) {
            s->load_requested(this->shared_from_this());
        }
    }

    bool is_loaded() const override { return loaded; }

    void show() override {
        if (SimulatedAdvertising* s = service()) {
            s->show_requested(this->shared_from_this());
        }
    }

    Kind kind() const override {
        return std::is_same_v<Ad, RewardedAd> ? Kind::Rewarded : Kind::Interstitial;
    }

    const std::string& slot() const override { return this->label; }

    bool serviced() const override { return !alive_.expired(); }

    void loaded_event() override { fire(this->on_loaded); }

    void failed_to_load_event(const std::string& message) override {
        fire(this->on_failed_to_load, message);
    }

    void closed_event() override { fire(this->on_closed); }

protected:
    template <class Callback, class... Args>
    void fire(const Callback& callback, const Args&... args) {
        if (serviced() && callback) {
            callback(*this, args...);
        }
    }

private:
    SimulatedAdvertising* service() const { return serviced() ? owner_ : nullptr; }

    SimulatedAdvertising* owner_;
    std::weak_ptr<bool> alive_;
};

class SimulatedAdvertising::Rewarded final : public Advert<RewardedAd> {
public:
    using Advert::Advert;

    void opening_event() override { fire(on_opening); }

    void reward_event(const AdReward& reward) override { fire(on_user_earned_reward, reward); }

    void failed_to_show_event(const std::string& message) override {
        fire(on_failed_to_show, message);
    }
};

SimulatedAdvertising::SimulatedAdvertising(AdReward reward)
    : reward_(std::move(reward))
    , alive_(std::make_shared<bool>(true)) {}

SimulatedAdvertising::~SimulatedAdvertising() = default;

std::shared_ptr<InterstitialAd> SimulatedAdvertising::create_interstitial(const std::string&) {
    auto ad = std::make_shared<Advert<InterstitialAd>>(*this, alive_);
    keep(ad);
    return ad;
}

std::shared_ptr<RewardedAd> SimulatedAdvertising::create_rewarded(const std::string&) {
    auto ad = std::make_shared<Rewarded>(*this, alive_);
    keep(ad);
    return ad;
}

void SimulatedAdvertising::keep(std::shared_ptr<SimulatedAdvert> advert) {
    // An advert that only the service still holds (the app let go of it, no answer for it is on
    // its way and it is not on screen) goes now, so that a long run keeps a bounded number.
    std::erase_if(adverts_,
                  [](const std::shared_ptr<SimulatedAdvert>& a) { return a.use_count() == 1; });
    adverts_.push_back(std::move(advert));
    ++created_;
}

void SimulatedAdvertising::record_shown(const SimulatedAdvert& advert) {
    // Bounded, as a long run that nobody asks (the simulator) would otherwise grow without end.
    if (shown_.size() >= max_shown_kept) {
        shown_.erase(shown_.begin(),
                     shown_.begin() + static_cast<std::ptrdiff_t>(max_shown_kept / 4));
    }
    shown_.push_back(
        {advert.kind() == SimulatedAdvert::Kind::Rewarded ? "rewarded" : "interstitial",
         advert.slot()});
}

std::vector<ShownAd> SimulatedAdvertising::take_shown() {
    std::vector<ShownAd> taken;
    taken.swap(shown_);
    return taken;
}

} // namespace platform
