#pragma once
// Sound effects asked for by the frame's own components (button-event sounds, countdown
// ticks). The frame sits below the audio services, so the services layer installs the player
// (AudioManager's PlayEffectAudio); until then a request plays nothing.

#include <functional>
#include <optional>
#include <string>

namespace gyro {

class EventsAudio {
public:
    // volume: the four-argument form of PlayEffectAudio when set, the three-argument otherwise.
    using Player = std::function<void(const std::string& name, bool loop, std::optional<float> volume, bool isSignle)>;

    static void setPlayer(Player player);
    static void playEffect(const std::string& name, bool loop, std::optional<float> volume, bool isSignle);
};

}  // namespace gyro
