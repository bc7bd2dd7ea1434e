// The advert controller: registration, the service's initialisation, showing and requesting
// adverts, the event handlers with their retry counters, and the grant of an earned reward.
#include "services/ad_mob_manager.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/advertising.h"
#include "platform/store/preference_store.h"

#include "base/analytics_events.h"
#include "base/stored_keys.h"
#include "base/stored_math.h"
#include "presentation/sounds.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace yatzy {

// Keeps adverts ready and turns a watched one into a reward. The first controller registers and
// initialises the service, whose completion makes the first requests. Requests attach handlers to
// each new advert, and those handlers request again after a failed load, an opening, a close or a
// reward, so the cycle feeds itself between calls to the two show methods. The handlers share two
// retry counters, and the token alive_ lets them check that the controller still exists. An earned
// reward is granted by the name of the active scene.
AdMobManager* AdMobManager::instance = nullptr;

namespace {
// Coins for a reward earned outside the game and menu scenes: a stored balance of 1000 becomes
// 1500.
constexpr int elsewhere_grant = 500;
// The labels the adverts carry, so tools can tell which slot an advert shown came from.
constexpr const char* interstitial_label = "interstitial";
constexpr const char* first_slot_label = "rewardedAd";
constexpr const char* second_slot_label = "rewardedAd_2";
} // namespace

std::string reward_amount_text(double amount) {
    // The fewest significant digits that read back as the same number (the browser's standard
    // library has no floating-point to_chars).
    std::array<char, 64> buffer{};
    // Whole numbers below 1e15 are printed in full, well inside the range a double holds exactly.
    // NaN and the infinities fail the first comparison and fall through to the loop.
    if (std::abs(amount) < 1e15 && amount == std::trunc(amount)) {
        std::snprintf(buffer.data(), buffer.size(), "%.0f", amount); // "10", not "1e+01"
        return std::string(buffer.data());
    }
    // 0.25 comes out as "0.2" with one digit, which reads back differently, then as "0.25" with
    // two, which matches and ends the loop. Seventeen digits are enough for any finite double. NaN
    // equals nothing, itself included, so it runs through all the passes and keeps the last text.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, amount);
        if (std::strtod(buffer.data(), nullptr) == amount) {
            break;
        }
    }
    return std::string(buffer.data());
}

void AdMobManager::awake() {
    if (instance != nullptr) {
        // The controller of the first menu visit keeps its adverts for this one too.
        object().destroy();
        // Leaves before the registration below, so instance still points at the first controller.
        return;
    }
    instance = this;
    object().keep_across_scenes();
}

void AdMobManager::start() {
    if (instance != this) {
        return; // a copy on its way out
    }
    // A weak copy is captured because a shared one would keep the token alive and the expiry test
    // could never succeed. The test has to come before any use of this, which may be dangling by
    // then.
    std::weak_ptr<bool> alive = alive_;
    engine().ads().initialize([this, alive] {
        if (alive.expired()) {
            return;
        }
        RequestRewardedAds();
        RequestInterstitial();
    });
}

void AdMobManager::on_destroy() {
    // The callbacks hold only weak copies, so dropping this one expires them all at once.
    alive_.reset();
    // A discarded copy is destroyed too, and must not clear the registration of the controller
    // that stays.
    if (instance == this) {
        instance = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Showing

void AdMobManager::ShowInterstitial() {
    // With nothing loaded, the call only starts a request. The loaded handler does not show the
    // advert, so the caller has to ask again later.
    if (interstitial != nullptr && interstitial->is_loaded()) {
        interstitial->show();
    } else {
        RequestInterstitial();
    }
}

// The first slot is preferred and the second is the fallback. When neither is loaded, both are
// requested again and nothing is shown by this call.
void AdMobManager::ShowRewardedAd() {
    if (rewardedAd != nullptr && rewardedAd->is_loaded()) {
        rewardedAd->show();
    } else if (rewardedAd_2 != nullptr && rewardedAd_2->is_loaded()) {
        rewardedAd_2->show();
    } else {
        RequestRewardedAds();
    }
}

// ---------------------------------------------------------------------------------------------
// Requests

void AdMobManager::RequestInterstitial() {
    // An earlier interstitial is simply dropped; the service keeps it, and its later events still
    // reach these handlers.
    interstitial = engine().ads().create_interstitial(interstitial_unit_id);
    interstitial->label = interstitial_label;
    std::weak_ptr<bool> alive = alive_;
    interstitial->on_loaded = [this, alive](platform::InterstitialAd& sender) {
        if (!alive.expired()) {
            HandleOnAdLoaded(sender);
        }
    };
    interstitial->on_failed_to_load = [this, alive](platform::InterstitialAd& sender,
                                                    const std::string& message) {
        if (!alive.expired()) {
            HandleOnAdFailedToLoad(sender, message);
        }
    };
    interstitial->on_closed = [this, alive](platform::InterstitialAd& sender) {
        if (!alive.expired()) {
            HandleOnAdClosed(sender);
        }
    };
    // Loading starts only after the handlers are attached, so no outcome can arrive unheard.
    interstitial->load();
}

std::shared_ptr<platform::RewardedAd>
AdMobManager::RequestRewardedAd(std::shared_ptr<platform::RewardedAd> _rewardedAd) {
    // An empty slot passes null here and gets its first advert below, as does a slot whose advert
    // failed or was shown.
    if (_rewardedAd != nullptr && _rewardedAd->is_loaded()) {
        return _rewardedAd;
    }
    // One still loading counts as not loaded and is replaced.
    std::shared_ptr<platform::RewardedAd> ad = engine().ads().create_rewarded(rewarded_unit_id);
    std::weak_ptr<bool> alive = alive_;
    ad->on_loaded = [this, alive](platform::RewardedAd& sender) {
        if (!alive.expired()) {
            HandleRewardedAdLoaded(sender);
        }
    };
    ad->on_failed_to_load = [this, alive](platform::RewardedAd& sender,
                                          const std::string& message) {
        if (!alive.expired()) {
            HandleRewardedAdFailedToLoad(sender, message);
        }
    };
    ad->on_opening = [this, alive](platform::RewardedAd& sender) {
        if (!alive.expired()) {
            HandleRewardedAdOpening(sender);
        }
    };
    ad->on_failed_to_show = [this, alive](platform::RewardedAd& sender,
                                          const std::string& message) {
        if (!alive.expired()) {
            HandleRewardedAdFailedToShow(sender, message);
        }
    };
    ad->on_user_earned_reward = [this, alive](platform::RewardedAd& sender,
                                              const platform::AdReward& reward) {
        if (!alive.expired()) {
            HandleUserEarnedReward(sender, reward);
        }
    };
    ad->on_closed = [this, alive](platform::RewardedAd& sender) {
        if (!alive.expired()) {
            HandleRewardedAdClosed(sender);
        }
    };
    // Comes after all six subscriptions, for the same reason as with the interstitial.
    ad->load();
    return ad;
}

void AdMobManager::RequestRewardedAds() {
    // The slot gives up its pointer for the length of the call and takes back either the same
    // advert or its replacement, so it reads null in between. With this slot loaded and the second
    // one shown, only the second gets a new advert.
    rewardedAd = RequestRewardedAd(std::move(rewardedAd));
    rewardedAd->label = first_slot_label;
    rewardedAd_2 = RequestRewardedAd(std::move(rewardedAd_2));
    rewardedAd_2->label = second_slot_label;
}

// ---------------------------------------------------------------------------------------------
// Interstitial events

void AdMobManager::HandleOnAdLoaded(platform::InterstitialAd& /*sender*/) {
    // A success clears the count, so the limit applies to failures in a row, not to the whole run.
    inter_try_count = 0;
    engine().log().line("HandleAdLoaded event received");
}

void AdMobManager::HandleOnAdFailedToLoad(platform::InterstitialAd& /*sender*/,
                                          const std::string& message) {
    // With a limit of 3, the first three failures each request again and raise the count to 1, 2
    // and 3; the fourth finds 3 < 3 false and stops. The count then stays at 3 until a load
    // succeeds, so a later request that fails gets no retry.
    if (inter_try_count < try_to_load_inter) {
        // Raised before the request, so a failure reported during that request already sees the
        // new count and the retries stay bounded.
        inter_try_count += 1;
        RequestInterstitial();
    }
    engine().log().line("HandleFailedToReceiveAd event received with message: " + message);
}

void AdMobManager::HandleOnAdClosed(platform::InterstitialAd& /*sender*/) {
    // A closed interstitial has been used up, so the next one starts loading now.
    RequestInterstitial();
    engine().log().line("HandleAdClosed event received");
}

// ---------------------------------------------------------------------------------------------
// Rewarded events

void AdMobManager::HandleRewardedAdLoaded(platform::RewardedAd& /*sender*/) {
    rewarded_try_count = 0;
    engine().log().line("HandleRewardedAdLoaded event received");
}

void AdMobManager::HandleRewardedAdFailedToLoad(platform::RewardedAd& /*sender*/,
                                                const std::string& message) {
    // Both slots spend the same tries: if each fails once, the count is already 2. A retry goes
    // through both slots, keeping a loaded advert and replacing one that is still loading. A load
    // in either slot resets the count.
    if (rewarded_try_count < try_to_load_rewarded) {
        rewarded_try_count += 1;
        RequestRewardedAds();
    }
    engine().log().line("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdMobManager::HandleRewardedAdOpening(platform::RewardedAd& /*sender*/) {
    // The advert being shown no longer reports loaded, so its slot is refilled; a slot holding a
    // loaded advert keeps it.
    RequestRewardedAds();
    engine().log().line("HandleRewardedAdOpening event received");
}

void AdMobManager::HandleRewardedAdFailedToShow(platform::RewardedAd& /*sender*/,
                                                const std::string& message) {
    // Only logged: the slots are left as they are until another event or a show call requests
    // adverts.
    engine().log().line("HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdMobManager::HandleRewardedAdClosed(platform::RewardedAd& /*sender*/) {
    // Adverts requested at the opening may be loaded by now and are kept; a slot without a loaded
    // one gets another attempt.
    RequestRewardedAds();
    engine().log().line("HandleRewardedAdClosed event received");
}

void AdMobManager::HandleUserEarnedReward(platform::RewardedAd& /*sender*/,
                                          const platform::AdReward& reward) {
    analytics_events::reward_received(engine().analytics());
    // The advert's own amount and type do not affect the grant; they only appear in the log line
    // below.
    grant_reward();
    RequestRewardedAds();
    engine().log().line("HandleRewardedAdRewarded event received for " +
                        reward_amount_text(reward.amount) + " " + reward.type);
}

void AdMobManager::grant_reward() {
    platform::Engine& e = engine();
    const std::string& scene = e.active_scene();
    // The links are tested before they are called, because calling an empty std::function throws.
    // An empty link and one that answers false are treated alike: a log line and no grant.
    if (scene == "game") {
        // The extra roll of the match; no sound and no resource event.
        if (!grant_extra_roll || !grant_extra_roll()) {
            e.log().line("AdMobManager.HandleUserEarnedReward: no match is running; the extra "
                         "roll is not granted");
        }
        return;
    }
    // Reached by every scene but the game. A missing player costs only the sound, and the grant
    // goes on.
    if (Sounds* sounds = Sounds::instance) {
        sounds->coin_sound();
    } else {
        e.log().line("AdMobManager.HandleUserEarnedReward: no effects player is running");
    }
    platform::PreferenceStore& prefs = e.prefs();
    if (scene != "menu") {
        // Only a scene other than the two of the app gets here.
        prefs.set_int(keys::coins,
                      stored_math::add(prefs.get_int(keys::coins, 1000), elsewhere_grant));
        analytics_events::rewarded_elsewhere(e.analytics());
        return;
    }
    // A missing key reads as 1, so the first reward in the menu qualifies. The flag is set to 0
    // before the link is called, and while it stays 0 further rewards skip the doubling.
    if (prefs.get_int(keys::double_coins, 1) == 1) {
        prefs.set_int(keys::double_coins, 0);
        if (!double_daily_gift || !double_daily_gift()) {
            e.log().line("AdMobManager.HandleUserEarnedReward: no daily reward is running; the "
                         "gift is not doubled");
        }
    }
    // Runs after the doubling, so the label is refreshed from the updated state, and also when the
    // flag was already 0.
    if (!show_coins || !show_coins()) {
        e.log().line("AdMobManager.HandleUserEarnedReward: no menu is running; the coin label "
                     "is not refreshed");
    }
    analytics_events::rewarded_double(e.analytics());
}

} // namespace yatzy
