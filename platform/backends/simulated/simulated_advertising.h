// The advertising logic that the on-screen sandbox and the scripted service share: both kinds of
// advert with their events, the adverts a service keeps alive (so a dropped advert still
// reports), the record of adverts shown and the reward a rewarded advert pays, given when the
// service is made. Each family decides when a load is answered and what it answers, and what a
// show does.
#pragma once

#include "platform/services/advertising.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One advert shown: kind "interstitial" or "rewarded", slot the advert's label.
struct ShownAd {
    std::string kind;
    std::string slot;
    friend bool operator==(const ShownAd&, const ShownAd&) = default;
};

// What a service sees of an advert of either kind: its state, and its events, each of which runs
// the advert's callback (if it has one) unless the service has gone.
class SimulatedAdvert {
public:
    enum class Kind { Interstitial, Rewarded };

    virtual ~SimulatedAdvert() = default;

    bool loading = false; // a load's answer is on its way (for a service that says so)
    bool loaded = false;

    virtual Kind kind() const = 0;
    virtual const std::string& slot() const = 0;
    // Whether the service that made it is still there.
    virtual bool serviced() const = 0;

    virtual void loaded_event() = 0;
    virtual void failed_to_load_event(const std::string& message) = 0;

    // Rewarded adverts only; an interstitial has no such events.
    virtual void opening_event() {}

    virtual void reward_event(const AdReward& /*reward*/) {}

    virtual void failed_to_show_event(const std::string& /*message*/) {}

    virtual void closed_event() = 0;
};

class SimulatedAdvertising : public AdvertisingService {
public:
    ~SimulatedAdvertising() override;
    SimulatedAdvertising(const SimulatedAdvertising&) = delete;
    SimulatedAdvertising& operator=(const SimulatedAdvertising&) = delete;

    std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) override;
    std::shared_ptr<RewardedAd> create_rewarded(const std::string& unit_id) override;

    // At most this many are kept for take_shown (a quarter of the oldest go when it is full).
    static constexpr std::size_t max_shown_kept = 1024;

    // Adverts shown since the last call, oldest first; the record is then empty.
    std::vector<ShownAd> take_shown();

    std::size_t adverts_created() const { return created_; }

    // What a rewarded advert pays.
    const AdReward& reward() const { return reward_; }

protected:
    explicit SimulatedAdvertising(AdReward reward);

    // A load or a show asked of one of this service's adverts, while the service is there.
    virtual void load_requested(const std::shared_ptr<SimulatedAdvert>& advert) = 0;
    virtual void show_requested(const std::shared_ptr<SimulatedAdvert>& advert) = 0;

    // Adds the advert to the record of adverts shown.
    void record_shown(const SimulatedAdvert& advert);

private:
    template <class Ad>
    class Advert;
    class Rewarded;

    void keep(std::shared_ptr<SimulatedAdvert> advert);

    AdReward reward_;
    std::shared_ptr<bool> alive_;
    std::vector<std::shared_ptr<SimulatedAdvert>> adverts_; // those that anyone still holds
    std::vector<ShownAd> shown_;
    std::size_t created_ = 0;
};

} // namespace platform
