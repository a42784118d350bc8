#pragma once
// Receives the host's answer messages. The host may post from any thread; the messages wait
// in a mailbox until a live AndroidHelper takes them on the main thread, in its update.

#include <string>

#include "frame/ViewBase.h"

namespace gyro {

class AndroidHelper : public ViewBase<AndroidHelper> {
public:
    // The scene object that carries the helper, as the host addresses it.
    static constexpr const char* kObjectName = "AndroidHelper";

    // Thread-safe: queues "AdCompleteCallback", "AdSkipCallback" or "AdErrorCallback".
    static void postHostMessage(const std::string& method);
    // Messages waiting for a helper.
    static std::size_t pendingMessages();

    void AdCompleteCallback();
    void AdSkipCallback();
    void AdErrorCallback();

    void update() override;
};

}  // namespace gyro
