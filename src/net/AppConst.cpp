/*
 * Supplies the socket address, port and queue limits. Address and limits are read from
 * FrameworkSettings at each call, while the port is held here, in one lazily made state under a
 * mutex, so Override() does not reach it.
 */
#include "net/AppConst.h"

#include <mutex>

#include "platform/core/FrameworkSettings.h"

namespace Net {
namespace {

struct State {
    std::mutex lock;
    std::optional<std::uint16_t> port;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::string Net::AppConst::Setting(const std::string& key) { return platform::FrameworkSettings::get(key); }

std::string Net::AppConst::SocketAddress() { return Setting("socketAddress"); }

std::uint16_t Net::AppConst::SocketPort() {
    std::lock_guard lock(state().lock);
    // An optional, not a zero test: a port set to 0 is returned as 0.
    return state().port.value_or(kDefaultSocketPort);
}

std::size_t Net::AppConst::WriteQueueBytes() {
    // The 64-bit operand matters: shifting a 32-bit 1 by 32 is undefined.
    return platform::FrameworkSettings::positive("socketWriteQueueBytes", kDefaultWriteQueueBytes, std::uint64_t{1} << 32);
}

std::size_t Net::AppConst::ReceiveQueueMessages() {
    return platform::FrameworkSettings::positive("receiveQueueMessages", kDefaultReceiveQueueMessages, 100'000'000);
}

void Net::AppConst::Override(const std::string& key, std::optional<std::string> value) {
    platform::FrameworkSettings::set(key, std::move(value));
}

void Net::AppConst::SetSocketPort(std::optional<std::uint16_t> port) {
    std::lock_guard lock(state().lock);
    state().port = port;
}

void Net::AppConst::ClearOverrides() {
    platform::FrameworkSettings::clearOverrides();
    std::lock_guard lock(state().lock);
    state().port.reset();
}

}  // namespace Net
