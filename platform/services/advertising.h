// The advertising service: full-screen interstitial and rewarded video adverts.
// Implementations: the scriptable one for tests (scripted_advertising.h) and the on-screen sandbox
// of the desktop and browser builds. Events reach the callbacks on the main thread, at the start of
// a frame; the service keeps every advert it created alive, so a dropped advert still reports.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

struct AdReward {
    std::string type;
    double amount = 0.0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    // Subscriptions; each receives the advert that sent the event.
    std::function<void(InterstitialAd&)> on_loaded;
    std::function<void(InterstitialAd&, const std::string& message)> on_failed_to_load;
    std::function<void(InterstitialAd&)> on_closed;

    // A free label that the owner may set (for example the slot that holds the advert);
    // test tools report it with each advert shown.
    std::string label;

    virtual void load() = 0; // a plain request: no keywords, targeting or extras
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    std::function<void(RewardedAd&)> on_loaded;
    std::function<void(RewardedAd&, const std::string& message)> on_failed_to_load;
    std::function<void(RewardedAd&)> on_opening;
    std::function<void(RewardedAd&, const std::string& message)> on_failed_to_show;
    std::function<void(RewardedAd&, const AdReward& reward)> on_user_earned_reward;
    std::function<void(RewardedAd&)> on_closed;

    std::string label;

    virtual void load() = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
};

class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;

    // Calls on_complete (on the main thread) once the service is ready.
    virtual void initialize(std::function<void()> on_complete) = 0;
    virtual std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) = 0;
    virtual std::shared_ptr<RewardedAd> create_rewarded(const std::string& unit_id) = 0;
};

} // namespace platform
