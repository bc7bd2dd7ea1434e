// AdMobManager's field table: the advert objects as what they hold, the retry counters and the
// unit identifiers.
#include "platform/core/fields.h"
#include "platform/services/advertising.h"

#include "services/ad_mob_manager.h"

namespace yatzy {

namespace {

// "none" (empty), "loaded" or "not_loaded" (loading, failed or shown).
template <class Advert>
int advert_state(const std::shared_ptr<Advert>& ad) {
    // The null test comes first because is_loaded() needs an advert. The result is an index into
    // advert_names: an empty slot gives 0, a loaded advert 1 and any other 2.
    return ad == nullptr ? 0 : ad->is_loaded() ? 1 : 2;
}

// The order must follow the numbers advert_state returns; swapping two names would report the
// wrong state without any error.
const std::vector<std::string> advert_names = {"none", "loaded", "not_loaded"};

} // namespace

const platform::FieldTable& AdMobManager::fields() {
    // Built on the first call and shared by all later ones. The three advert entries are functions
    // that work out the state from the controller they are given, while the others point straight
    // at members.
    static const auto table =
        platform::Fields<AdMobManager>("AdMobManager")
            .computed_enumeration(
                "interstitial", advert_names,
                [](const AdMobManager& a) { return advert_state(a.interstitial); })
            .computed_enumeration("rewardedAd", advert_names,
                                  [](const AdMobManager& a) { return advert_state(a.rewardedAd); })
            .computed_enumeration(
                "rewardedAd_2", advert_names,
                [](const AdMobManager& a) { return advert_state(a.rewardedAd_2); })
            .value("try_to_load_inter", &AdMobManager::try_to_load_inter)
            .value("inter_try_count", &AdMobManager::inter_try_count)
            .value("try_to_load_rewarded", &AdMobManager::try_to_load_rewarded)
            .value("rewarded_try_count", &AdMobManager::rewarded_try_count)
            .value("interstitial_unit_id", &AdMobManager::interstitial_unit_id)
            .value("rewarded_unit_id", &AdMobManager::rewarded_unit_id);
    // The table is static, so the reference stays valid after the call.
    return table;
}

} // namespace yatzy
