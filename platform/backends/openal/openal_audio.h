// The audio output of the desktop and the browser: OpenAL (OpenAL Soft on Linux, Emscripten's
// Web Audio one in the browser) playing the synthesised clips as one-shots on a pool of voices,
// so overlapping effects mix. Without an audio device (a server, a test machine, a browser
// without Web Audio) it stays silent and says so in one log line; it never fails. Owned by its
// backend for the run. The device may be opened at start or when the first clip plays: opening
// it loads the sound server's libraries and starts the mixer's thread (some 3 MB resident on
// Linux), which a run that plays nothing (the menu) is spared.
#pragma once

#include "platform/audio/audio.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

class DebugLog;

class OpenAlAudio final : public AudioOutput {
public:
    static constexpr int voices = 24;

    enum class Opening { at_start, at_first_sound };

    explicit OpenAlAudio(Opening opening = Opening::at_start);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // What opening the device gave: empty when sound works (or it is not opened yet), else the
    // line for the log.
    const std::string& status() const { return status_; }

    bool has_device() const { return context_ != nullptr; }

    // Whether the device has been opened (or tried): at start, or by the first clip played.
    bool opened() const { return opened_; }

    // Where problems met while playing are written (a clip without samples, and the device's
    // status when it is opened by the first clip).
    void set_log(DebugLog* log) { log_ = log; }

    void play(const AudioClip& clip, float volume) override;

    // Playbacks started so far (also when silent), for tests.
    int plays() const { return plays_; }

private:
    void open();
    unsigned buffer_for(const AudioClip& clip);
    unsigned free_voice();

    void* device_ = nullptr;  // ALCdevice
    void* context_ = nullptr; // ALCcontext
    std::vector<unsigned> sources_;
    std::vector<unsigned long long> started_; // when each voice last started, in plays
    std::map<const AudioClip*, unsigned> buffers_;
    std::set<std::string> reported_;
    std::string status_;
    DebugLog* log_ = nullptr;
    int plays_ = 0;
    bool opened_ = false;
};

} // namespace platform
