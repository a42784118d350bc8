// Incoming TCP bytes, cut into reads of fuzzer-chosen sizes, through the client's framing and
// body decoding. The receive buffer must never hold more than one frame.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/ProtoDic.h"
#include "net/SocketClient.h"
#include "net/proto/NetMessages.pb.h"
#include "platform/log/Log.h"

namespace {

class Decoder : public gyro::SocketClient::Events {
public:
    void onConnected() override {}
    void onDisconnected() override {}
    void onFrame(std::uint16_t protoId, std::size_t length, Net::ByteBuffer& buffer) override {
        if (length != buffer.Remaining()) std::abort();
        const auto body = buffer.ReadSpan(length);
        if (protoId % 2 == 0) {
            gyro::netmsg::Echo e;
            (void)e.ParseFromArray(body.data(), static_cast<int>(body.size()));
        } else {
            gyro::netmsg::HeartBeat h;
            (void)h.ParseFromArray(body.data(), static_cast<int>(body.size()));
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::log::setConsole(false);
        return true;
    }();
    (void)quiet;
    if (size < 1) return 0;
    Decoder decoder;
    gyro::SocketClient client(decoder);
    // The first byte picks the read size: 1 to 256 bytes per read.
    const std::size_t chunk = std::size_t{data[0]} + 1;
    for (std::size_t i = 1; i < size; i += chunk) {
        const std::size_t n = std::min(chunk, size - i);
        client.OnReceive(data + i, n);
        if (client.RemainingBytes() >= gyro::SocketClient::kMaxFrame) std::abort();
        if (client.receiveBufferCapacity() > gyro::SocketClient::kMaxFrame) std::abort();
    }
    return 0;
}
