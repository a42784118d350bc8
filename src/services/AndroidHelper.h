#pragma once
// Receives the host's answer messages. The host may post from any thread; the messages wait
// in a mailbox until the live AndroidHelper takes them on the main thread, in its update.
// One helper lives for the whole process, kept across scene switches, since an advert can be
// answered in any scene.

#include <string>

#include "frame/ViewBase.h"

namespace platform {
class World;
}
namespace gyro {

class AndroidHelper : public ViewBase<AndroidHelper> {
public:
    // The scene object that carries the helper, as the host addresses it.
    static constexpr const char* kObjectName = "AndroidHelper";

    // Thread-safe: queues "AdCompleteCallback", "AdSkipCallback" or "AdErrorCallback".
    static void postHostMessage(const std::string& method);
    // Messages waiting for a helper.
    static std::size_t pendingMessages();
    // The process's helper, made on a root object kept across switches when none is live.
    static AndroidHelper& ensure(platform::World& world);

    void AdCompleteCallback();
    void AdSkipCallback();
    void AdErrorCallback();

    void update() override;
};

}  // namespace gyro
