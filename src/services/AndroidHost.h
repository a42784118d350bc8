#pragma once
// The phone's host activity as the game sees it. The phone build installs one with
// AndroidControl::setHost; without one (the desktop) every call completes at once.
// The host answers an advert later through AndroidHelper::postHostMessage, from any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace gyro {

class AndroidHost {
public:
    virtual ~AndroidHost() = default;
    // Shows the advert of a slot; exactly one answer follows when it has ended.
    virtual void showMyAd(const std::string& slotId) = 0;
    // The back key on the main menu.
    virtual void doback() = 0;
    // Vibrates: pattern of wait / vibrate milliseconds, repeat index (-1 = once).
    virtual void StartShock(const std::vector<std::int64_t>& pattern, std::int32_t repeat) = 0;
};

}  // namespace gyro
