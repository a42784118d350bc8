/*
 * Forwards effect requests to one replaceable player, held in a function-local static so that it
 * exists before its first use.
 */
#include "frame/EventsAudio.h"

namespace gyro {

namespace {
EventsAudio::Player& player() {
    static EventsAudio::Player p;
    return p;
}
}  // namespace

void EventsAudio::setPlayer(Player p) { player() = std::move(p); }

void EventsAudio::playEffect(const std::string& name, bool loop, std::optional<float> volume, bool isSignle) {
    if (player()) player()(name, loop, volume, isSignle);
}

}  // namespace gyro
