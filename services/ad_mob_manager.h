// The advert controller: keeps an interstitial and two rewarded adverts of the advertising service
// loading or loaded, shows them on request, retries failed loads a few times in a row, and grants
// an earned reward by the scene that is active (the extra roll in a match, the doubled daily gift
// in the menu). One lives for the whole run: created with the menu scene and kept across scenes;
// a copy made by a later menu visit removes itself. It draws nothing; the service's adverts cover
// the screen themselves.
//
// Index: fields · creation · showing · requests · interstitial events · rewarded events
#pragma once

#include "platform/core/component.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class FieldTable;
class InterstitialAd;
class RewardedAd;
struct AdReward;
} // namespace platform

namespace yatzy {

class AdMobManager : public platform::Component {
public:
    // --- fields, in the order of the advert controller's data
    static AdMobManager* instance;
    // Its fields by name and kind (services/ad_mob_manager_fields.cpp): what tools read and the
    // objects registered.
    static const platform::FieldTable& fields();
    std::shared_ptr<platform::InterstitialAd> interstitial;
    std::shared_ptr<platform::RewardedAd> rewardedAd;   // first rewarded slot
    std::shared_ptr<platform::RewardedAd> rewardedAd_2; // second rewarded slot
    const int try_to_load_inter = 3;
    int inter_try_count = 0;
    const int try_to_load_rewarded = 3;
    int rewarded_try_count = 0; // one counter for both slots
    // The advertising account's two units ("publisher/unit number"); the scene sets them from the
    // settings. Both rewarded slots load the same unit.
    std::string interstitial_unit_id;
    std::string rewarded_unit_id;

    // --- links the scene sets: what this controller asks of those above it, looked up at the
    // moment of use; each says whether one was there
    std::function<bool()> grant_extra_roll;  // the match's extra roll
    std::function<bool()> double_daily_gift; // the daily gift paid again
    std::function<bool()> show_coins;        // the menu's coin label refreshed

    // --- creation: registration (a copy removes itself), then at start the service's
    // initialisation, whose completion requests the rewarded adverts and the interstitial.
    void awake() override;
    void start() override;
    void on_destroy() override;

    // --- showing (what other controllers call, through `instance`)
    void ShowInterstitial();
    void ShowRewardedAd();

    // --- requests
    void RequestInterstitial();
    void RequestRewardedAds();
    // The same advert when it is loaded, otherwise a new one, subscribed and loading.
    std::shared_ptr<platform::RewardedAd>
    RequestRewardedAd(std::shared_ptr<platform::RewardedAd> _rewardedAd);

    // --- interstitial events
    void HandleOnAdLoaded(platform::InterstitialAd& sender);
    void HandleOnAdFailedToLoad(platform::InterstitialAd& sender, const std::string& message);
    void HandleOnAdClosed(platform::InterstitialAd& sender);

    // --- rewarded events
    void HandleRewardedAdLoaded(platform::RewardedAd& sender);
    void HandleRewardedAdFailedToLoad(platform::RewardedAd& sender, const std::string& message);
    void HandleRewardedAdOpening(platform::RewardedAd& sender);
    void HandleRewardedAdFailedToShow(platform::RewardedAd& sender, const std::string& message);
    void HandleRewardedAdClosed(platform::RewardedAd& sender);
    void HandleUserEarnedReward(platform::RewardedAd& sender, const platform::AdReward& reward);

private:
    void grant_reward();

    // Expires with this controller: the service keeps every advert (and so its subscriptions)
    // for the run, and an event that arrives later must not reach a controller that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// An advert reward's amount as the log prints it: the shortest decimal form ("1", "0.5").
std::string reward_amount_text(double amount);

} // namespace yatzy
