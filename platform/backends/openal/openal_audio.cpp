// OpenAL device, voices and clip buffers.
#include "platform/backends/openal/openal_audio.h"

#include "platform/core/debug_log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
// The browser's OpenAL opens a Web Audio context; it complains to nobody.
ALCdevice* open_quietly() {
    return alcOpenDevice(nullptr);
}
#else
// Opens the default device with the library's own complaints (ALSA's lines on a machine without
// a sound card) kept off stderr; the game writes one line of its own instead.
ALCdevice* open_quietly() {
    // Text already buffered is written out first, so that it still reaches the real stderr.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    // Redirects only when the old descriptor was saved, since stderr could not be put back
    // otherwise. The redirection holds for the whole process, so other threads' stderr output is
    // dropped as well until it is undone.
    if (saved >= 0 && null >= 0) {
        dup2(null, STDERR_FILENO);
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    // Complaints still in the buffer must go to /dev/null now; after the next dup2 they would
    // appear on the real stderr.
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) {
        close(null);
    }
    return device;
}
#endif

} // namespace

OpenAlAudio::OpenAlAudio(Opening opening) {
    if (opening == Opening::at_start) {
        open();
    }
}

void OpenAlAudio::open() {
    // Set before the attempt, so that after a failure play() does not try the device again at
    // every sound.
    opened_ = true;
    auto* device = open_quietly();
    if (device == nullptr) {
        status_ = "audio: no sound device; the game runs silent";
        return;
    }
    auto* context = alcCreateContext(device, nullptr);
    // A context can be made and still not become current, so it is destroyed here before its
    // device is closed. The members are not set yet, which leaves the destructor nothing to
    // release.
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        status_ = "audio: the sound device cannot be used; the game runs silent";
        return;
    }
    device_ = device;
    context_ = context;
    sources_.resize(voices);
    alGenSources(voices, sources_.data());
    started_.assign(voices, 0);
    if (alGetError() != AL_NO_ERROR) {
        status_ = "audio: no voices could be made; the game runs silent";
        // The context stays open for the destructor to release; the empty list is what makes
        // play() return silently.
        sources_.clear();
    }
}

OpenAlAudio::~OpenAlAudio() {
    if (context_ == nullptr) {
        return;
    }
    // The order matters: OpenAL refuses to delete a buffer that is still attached to a source, so
    // the sources go first. Both need the current context, which is released and destroyed after
    // them, and the device closes last.
    if (!sources_.empty()) {
        alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    for (auto& [clip, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlAudio::buffer_for(const AudioClip& clip) {
    // Buffers are cached by the clip's address, not its name. A clip therefore has to keep its
    // address and samples while this output lives, as later changes to the samples would not be
    // heard.
    if (auto it = buffers_.find(&clip); it != buffers_.end()) {
        return it->second;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)),
                 clip.sample_rate);
    buffers_[&clip] = buffer;
    return buffer;
}

unsigned OpenAlAudio::free_voice() {
    std::size_t oldest = 0;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        // Starts as stopped, so a voice whose state cannot be read counts as free.
        ALint state = AL_STOPPED;
        alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            return static_cast<unsigned>(i);
        }
        // With all voices playing and start marks 7, 3 and 9, the voice marked 3 is stopped and
        // reused. The list must not be empty, which play() checks before calling.
        if (started_[i] < started_[oldest]) {
            oldest = i;
        }
    }
    // Every voice busy: the one that started first gives way.
    alSourceStop(sources_[oldest]);
    return static_cast<unsigned>(oldest);
}

void OpenAlAudio::play(const AudioClip& clip, float volume) {
    ++plays_;
    if (clip.samples.empty()) {
        // The name is remembered only when a log is set, so a silent clip played before that can
        // still be reported once later.
        if (log_ != nullptr && reported_.insert(clip.name).second) {
            log_->line("audio: the clip \"" + clip.name + "\" has no sound");
        }
        return;
    }
    if (!opened_) {
        open();
        if (log_ != nullptr && !status_.empty()) {
            log_->line(status_);
        }
    }
    if (context_ == nullptr || sources_.empty()) {
        return;
    }
    const unsigned voice = free_voice();
    const ALuint source = sources_[voice];
    // OpenAL accepts a new buffer only on a source that is not playing or paused; free_voice() has
    // just picked an idle one or stopped it.
    alSourcei(source, AL_BUFFER, 0);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer_for(clip)));
    alSourcef(source, AL_GAIN, volume);
    alSourcePlay(source);
    // The play count serves as a rising start mark. Silent plays leave gaps in it, which do no
    // harm because free_voice() compares only the order.
    started_[voice] = static_cast<unsigned long long>(plays_);
}

} // namespace platform
