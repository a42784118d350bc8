/*
 * Holds the process's one backend in a function-local static, making a headless one on first use,
 * and draws voice ids from one counter shared by every backend.
 */
#include "platform/audio/AudioBackend.h"

#include <atomic>

#include "platform/audio/HeadlessAudioBackend.h"

namespace platform {
namespace {

std::unique_ptr<AudioBackend>& current() {
    static std::unique_ptr<AudioBackend> b;
    return b;
}

}  // namespace

AudioBackend::VoiceId AudioBackend::nextVoiceId() {
    // Starts at 1 because 0 is kNoVoice.
    static std::atomic<VoiceId> next{1};
    return next.fetch_add(1);
}

AudioBackend& Audio::backend() {
    auto& b = current();
    if (!b) b = std::make_unique<HeadlessAudioBackend>();
    return *b;
}

void Audio::useBackend(std::unique_ptr<AudioBackend> backend) {
    auto& b = current();
    b.reset();  // close the old device before a new one opens
    b = std::move(backend);
}

}  // namespace platform
