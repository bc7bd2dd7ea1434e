// An analytics event as a JSON object, for the services that write events out and for the driver.
#pragma once

#include "platform/services/analytics.h"

#include <nlohmann/json.hpp>

namespace platform {

// {"kind":"design","name","value"?} / {"kind":"progression","status","names","score"?} /
// {"kind":"resource","flow","currency","amount","item_type","item_id"} /
// {"kind":"ad","action","ad_type","network","placement"}; optional fields are absent when unset.
nlohmann::json to_json(const AnalyticsEvent& event);

} // namespace platform
