// Clip library and the recording output.
#include "platform/audio/audio.h"

namespace platform {

void RecordingAudio::play(const AudioClip& clip, float /*volume*/) {
    played_.push_back(clip.name);
    // Bounded, so a long run that nobody asks does not grow without end.
    if (played_.size() > 4096) {
        // At 4097 names the oldest 1024 go, leaving 3073, so trimming happens only now and then.
        played_.erase(played_.begin(), played_.begin() + 1024);
    }
}

std::vector<std::string> RecordingAudio::take() {
    std::vector<std::string> out;
    // The swap empties played_, so each take() returns only what was played since the last one.
    out.swap(played_);
    return out;
}

const AudioClip* AudioLibrary::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        auto named = std::make_unique<AudioClip>();
        named->name = name;
        it = clips_.emplace(name, Entry{std::move(named), false}).first;
    }
    return it->second.clip.get();
}

const AudioClip& AudioLibrary::ready(const AudioClip& clip) {
    auto it = clips_.find(clip.name);
    // The address is compared too, so a foreign clip that shares a name is not swapped for this
    // library's.
    if (it == clips_.end() || it->second.clip.get() != &clip) {
        return clip;
    }
    Entry& e = it->second;
    if (!e.made) {
        // Set even without a maker, so a clip is attempted once only.
        e.made = true;
        if (maker_ != nullptr) {
            const std::string name = e.clip->name;
            *e.clip = maker_(name);
            // The assignment replaced the whole clip in place: pointers from clip() stay valid,
            // but the lookup name must be restored.
            e.clip->name = name;
        }
    }
    return *e.clip;
}

} // namespace platform
