// The audio output of the desktop and the browser: OpenAL (OpenAL Soft on Linux, Emscripten's
// Web Audio one in the browser) playing the synthesised clips as one-shots on a pool of voices,
// so overlapping effects mix. Without an audio device (a server, a test machine, a browser
// without Web Audio) it stays silent and says so in one log line; it never fails. Owned by its
// backend for the run.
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

    // When the device opens: at once, or at open() or the first play, whichever comes first
    // (a browser makes its Web Audio context then, off the path to the first frame).
    enum class Opening { Now, Later };

    explicit OpenAlAudio(Opening when = Opening::Now);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // Opens the device if it was not tried yet; a problem opening it late goes to the log.
    void open();

    // What opening the device gave: empty when sound works (or not tried yet), else the line
    // for the log.
    const std::string& status() const { return status_; }

    bool has_device() const { return context_ != nullptr; }

    // Whether opening the device was tried (at start, by open() or by the first sound).
    bool opened() const { return tried_; }

    // Where problems met while playing are written (a clip without samples).
    void set_log(DebugLog* log) { log_ = log; }

    void play(const AudioClip& clip, float volume) override;

    // Playbacks started so far (also when silent), for tests.
    int plays() const { return plays_; }

private:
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
    bool tried_ = false;
};

} // namespace platform
