// The analytics service's convenience forms and the names of its enumerations.
// Each convenience form builds one AnalyticsEvent and hands it to send(); nothing is kept here.
#include "platform/services/analytics.h"

namespace platform {

namespace {

// The progression names up to the last non-empty one; the first is always kept.
std::vector<std::string> progression_names(const std::string& p1, const std::string& p2,
                                           const std::string& p3) {
    // Trimming works from the back only, so a gap in the middle stays and later names keep their
    // positions: ("a", "", "") gives {"a"}, but ("a", "", "c") keeps all three. Stopping at size
    // one means back() always has an element to look at, and three empty names still give one
    // empty entry.
    std::vector<std::string> names{p1, p2, p3};
    while (names.size() > 1 && names.back().empty()) {
        names.pop_back();
    }
    return names;
}

} // namespace

const char* to_string(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. With no
    // default case in the switch, compilers can warn when a new enumerator has no name here.
    return "unknown";
}

const char* to_string(ResourceFlow flow) {
    switch (flow) {
    case ResourceFlow::Source:
        return "source";
    case ResourceFlow::Sink:
        return "sink";
    }
    return "unknown";
}

const char* to_string(AdAction action) {
    switch (action) {
    case AdAction::Clicked:
        return "clicked";
    case AdAction::Show:
        return "show";
    case AdAction::FailedShow:
        return "failed_show";
    case AdAction::RewardReceived:
        return "reward_received";
    case AdAction::Request:
        return "request";
    case AdAction::Loaded:
        return "loaded";
    }
    return "unknown";
}

const char* to_string(AdType type) {
    switch (type) {
    case AdType::Video:
        return "video";
    case AdType::RewardedVideo:
        return "rewarded_video";
    case AdType::Playable:
        return "playable";
    case AdType::Interstitial:
        return "interstitial";
    case AdType::OfferWall:
        return "offer_wall";
    case AdType::Banner:
        return "banner";
    }
    return "unknown";
}

void AnalyticsService::design(const std::string& name) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Design;
    event.name = name;
    // The event is a local passed by reference, so a send() that keeps it beyond the call must
    // copy it.
    send(event);
}

// Setting value marks it as present even when it is 0, which keeps design(name, 0.0f) distinct
// from design(name), where the optional stays empty.
void AnalyticsService::design(const std::string& name, float value) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Design;
    event.name = name;
    event.value = value;
    send(event);
}

// Leaves score empty, so a reader can tell an event without a score from one that scored 0.
void AnalyticsService::progression(ProgressionStatus status, const std::string& p1,
                                   const std::string& p2, const std::string& p3) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Progression;
    event.status = status;
    event.names = progression_names(p1, p2, p3);
    send(event);
}

// Takes the same trimmed names as the form without a score; any score, 0 and negatives included,
// is recorded as present.
void AnalyticsService::progression(ProgressionStatus status, const std::string& p1,
                                   const std::string& p2, const std::string& p3, int score) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Progression;
    event.status = status;
    event.names = progression_names(p1, p2, p3);
    event.score = score;
    send(event);
}

// The direction travels in flow alone: amount is passed on as given, and its sign is neither
// checked nor changed.
void AnalyticsService::resource(ResourceFlow flow, const std::string& currency, float amount,
                                const std::string& item_type, const std::string& item_id) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Resource;
    event.flow = flow;
    event.currency = currency;
    event.amount = amount;
    event.item_type = item_type;
    event.item_id = item_id;
    send(event);
}

// Fields of the other kinds keep their defaults, so status still reads Start on an advert event;
// readers must look at kind before using the rest.
void AnalyticsService::ad(AdAction action, AdType type, const std::string& network,
                          const std::string& placement) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Ad;
    event.action = action;
    event.ad_type = type;
    event.network = network;
    event.placement = placement;
    send(event);
}

} // namespace platform
