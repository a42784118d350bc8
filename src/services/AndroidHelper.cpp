/*
 * Carries the host's answers from whichever thread posts them to AndroidControl on the main
 * thread. postHostMessage appends a method name to a process-wide mailbox under its lock; update
 * empties the mailbox once a frame and calls the matching answer method in posting order. Messages
 * posted while no helper is live stay queued for the next one.
 */
#include "services/AndroidHelper.h"

#include <vector>
#include <mutex>

#include "frame/DontDestroyOnSwitch.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "services/AndroidControl.h"

namespace gyro {
namespace {

struct Mailbox {
    std::mutex lock;
    std::vector<std::string> messages;
};

Mailbox& mailbox() {
    static auto* m = new Mailbox();  // the host may still post while the process exits
    return *m;
}

}  // namespace

void AndroidHelper::postHostMessage(const std::string& method) {
    Mailbox& m = mailbox();
    std::lock_guard guard(m.lock);
    m.messages.push_back(method);
}

std::size_t AndroidHelper::pendingMessages() {
    Mailbox& m = mailbox();
    std::lock_guard guard(m.lock);
    return m.messages.size();
}

AndroidHelper& AndroidHelper::ensure(platform::World& world) {
    // A live helper is reused: a second one would compete for the same mailbox.
    if (AndroidHelper* live = Instance()) return *live;
    platform::GameObject* obj = world.createObject(kObjectName);
    obj->addComponent<DontDestroyOnSwitch>();
    return *obj->addComponent<AndroidHelper>();
}

void AndroidHelper::AdCompleteCallback() { AndroidControl::Instance().CompleteCallback(); }
void AndroidHelper::AdSkipCallback() { AndroidControl::Instance().SkipCallback(); }
void AndroidHelper::AdErrorCallback() { AndroidControl::Instance().ErrorCallback(); }

void AndroidHelper::update() {
    std::vector<std::string> taken;  // empty, it allocates nothing: most frames have no message
    {
        // The lock covers the swap alone. The answers run game callbacks, and one that posted a
        // message while this thread held the non-recursive mutex would deadlock.
        Mailbox& m = mailbox();
        std::lock_guard guard(m.lock);
        // Leaves the mailbox empty, so a message posted while the answers run waits for the next
        // update.
        taken.swap(m.messages);
    }
    for (const std::string& method : taken) {
        if (method == "AdCompleteCallback")
            AdCompleteCallback();
        else if (method == "AdSkipCallback")
            AdSkipCallback();
        else if (method == "AdErrorCallback")
            AdErrorCallback();
        else
            platform::log::warnf("AndroidHelper: no answer method \"{}\"; message dropped", method);
    }
}

}  // namespace gyro
