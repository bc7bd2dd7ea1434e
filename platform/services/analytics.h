// The analytics service: design, progression, resource and advert events, sent and forgotten.
// Implementations: the recording one for tests (recording_analytics.h) and the JSON-lines file of
// the desktop and browser builds.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

// Lower-case names used in recordings: "start", "complete", "fail", "source", "sink",
// "reward_received", "rewarded_video", ...
const char* to_string(ProgressionStatus status);
const char* to_string(ResourceFlow flow);
const char* to_string(AdAction action);
const char* to_string(AdType type);

// One event as sent, for recorders and files.
struct AnalyticsEvent {
    enum class Kind { Design, Progression, Resource, Ad };
    Kind kind = Kind::Design;
    std::string name;           // design
    std::optional<float> value; // design
    ProgressionStatus status = ProgressionStatus::Start;
    std::vector<std::string> names; // progression, 1 to 3
    std::optional<int> score;       // progression
    ResourceFlow flow = ResourceFlow::Source;
    std::string currency;  // resource
    float amount = 0.0f;   // resource
    std::string item_type; // resource
    std::string item_id;   // resource
    AdAction action = AdAction::RewardReceived;
    AdType ad_type = AdType::RewardedVideo;
    std::string network;   // ad
    std::string placement; // ad
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void initialize() = 0;
    virtual void send(const AnalyticsEvent& event) = 0;

    // Convenience forms of the four kinds.
    void design(const std::string& name);
    void design(const std::string& name, float value);
    void progression(ProgressionStatus status, const std::string& p1, const std::string& p2,
                     const std::string& p3);
    void progression(ProgressionStatus status, const std::string& p1, const std::string& p2,
                     const std::string& p3, int score);
    void resource(ResourceFlow flow, const std::string& currency, float amount,
                  const std::string& item_type, const std::string& item_id);
    void ad(AdAction action, AdType type, const std::string& network, const std::string& placement);
};

} // namespace platform
