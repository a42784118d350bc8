// Chooses where sound goes: virtual time when headless, else the sound device, and silence
// with one warning when no device opens. The device is closed at shutdown.

#include <memory>
#include <string>

#include "app/Startup.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/log/Log.h"
#include "services/AudioManager.h"

namespace {

const gyro::app::StartupRegistrar audioStart{
    "audio", [](const gyro::app::AppOptions& options, platform::World&) {
        // The player's volumes apply to whatever backend plays.
        gyro::AudioManager::followSettings();
        if (options.headless) {
            platform::Audio::useBackend(std::make_unique<platform::HeadlessAudioBackend>());
            platform::log::info("Sound: headless (virtual time)");
            return;
        }
        std::string why;
        if (auto mixer = platform::MixerAudioBackend::open(&why)) {
            platform::log::infof("Sound: {}", mixer->name());
            platform::Audio::useBackend(std::move(mixer));
            return;
        }
        platform::log::warnf("No sound device ({}); the game runs silent", why);
        platform::Audio::useBackend(std::make_unique<platform::HeadlessAudioBackend>());
    }};

const gyro::app::ShutdownRegistrar audioStop{"audio", [](platform::World&) { platform::Audio::useBackend(nullptr); }};

}  // namespace
