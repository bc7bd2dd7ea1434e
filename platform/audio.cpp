// Clip library and the recording output.
#include "platform/audio.h"

namespace platform {

void RecordingAudio::play(const AudioClip& clip, float /*volume*/) {
    played_.push_back(clip.name);
    // Bounded, so a long run that nobody asks does not grow without end.
    if (played_.size() > 4096) {
        played_.erase(played_.begin(), played_.begin() + 1024);
    }
}

std::vector<std::string> RecordingAudio::take() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
}

const AudioClip* AudioLibrary::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        auto made = std::make_unique<AudioClip>(maker_ ? maker_(name) : AudioClip{});
        made->name = name;
        it = clips_.emplace(name, std::move(made)).first;
    }
    return it->second.get();
}

} // namespace platform
