// Cutting the incoming byte stream into frames, without a socket.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "net/SocketClient.h"

namespace {

using net_tests::Bytes;
using net_tests::serverFrame;

// One frame as the client handed it over, with the body copied out so it outlives the client's
// receive buffer.
struct Frame {
    std::uint16_t id;
    std::string body;
};

class Recorder : public gyro::SocketClient::Events {
public:
    void onConnected() override {}
    void onDisconnected() override {}
    void onFrame(std::uint16_t protoId, std::size_t length, Net::ByteBuffer& buffer) override {
        // Reads exactly length bytes, so an empty frame is recorded with an empty body and the
        // bytes of the frame behind it are left alone.
        frames.push_back({protoId, buffer.ReadString(length)});
    }
    std::vector<Frame> frames;
};

class Framing : public ::testing::Test {
protected:
    // Calls the receive entry point directly on the test's thread, so frames completed by these
    // bytes are in rec when it returns.
    void feed(const Bytes& b) { client.OnReceive(b.data(), b.size()); }
    Recorder rec;
    // Declared after rec because it is built with it: members are constructed in order and
    // destroyed in reverse, so the listener outlives the client.
    gyro::SocketClient client{rec};
};

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(Framing, TwoFramesInOneReadArriveInOrder) {
    feed(concat({serverFrame(7, "first"), serverFrame(9, "second!")}));
    ASSERT_EQ(rec.frames.size(), 2u);
    EXPECT_EQ(rec.frames[0].id, 7);
    EXPECT_EQ(rec.frames[0].body, "first");
    EXPECT_EQ(rec.frames[1].id, 9);
    EXPECT_EQ(rec.frames[1].body, "second!");
    EXPECT_EQ(client.RemainingBytes(), 0u);
}

TEST_F(Framing, SplitFramesWaitForTheirLastByte) {
    // The frames take 16, 11 and 311 bytes, 338 in all, so the cut runs from 1 to 337. A body of
    // 300 needs both length bytes (0x01, 0x2C), and the empty one is complete as soon as its head
    // is.
    const Bytes stream = concat({serverFrame(7, "alpha"), serverFrame(8, ""), serverFrame(9, std::string(300, 'z'))});
    // Every split point, including inside the 4-byte head (fewer than 5 bytes buffered).
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        // The client is reused for every cut and only the record is cleared. The zero
        // RemainingBytes at the end of each round is what lets the next one start on a frame
        // boundary.
        rec.frames.clear();
        feed(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut)));
        const std::size_t before = rec.frames.size();
        feed(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(cut), stream.end()));
        ASSERT_EQ(rec.frames.size(), 3u) << "cut at " << cut;
        // The first part always lacks at least the last byte of the third frame, so at most two
        // frames may have come out before the second part.
        EXPECT_LE(before, 2u);
        EXPECT_EQ(rec.frames[0].body, "alpha");
        EXPECT_EQ(rec.frames[1].id, 8);
        EXPECT_EQ(rec.frames[2].body, std::string(300, 'z'));
        EXPECT_EQ(client.RemainingBytes(), 0u);
    }
}

TEST_F(Framing, PartialFrameStaysBufferedUntilComplete) {
    const Bytes f = serverFrame(7, "hello");
    feed(Bytes(f.begin(), f.begin() + 3));
    EXPECT_EQ(client.RemainingBytes(), 3u);
    // The frame is 16 bytes: 3 are buffered already, these 12 make 15, and the final read brings
    // the last one.
    feed(Bytes(f.begin() + 3, f.end() - 1));
    EXPECT_TRUE(rec.frames.empty());
    EXPECT_EQ(client.RemainingBytes(), f.size() - 1);
    feed(Bytes(f.end() - 1, f.end()));
    ASSERT_EQ(rec.frames.size(), 1u);
    EXPECT_EQ(rec.frames[0].body, "hello");
}

TEST_F(Framing, LargestFrameByteByByteNeverGrowsTheBufferPastOneFrame) {
    const Bytes big = serverFrame(7, std::string(65535, 'q'));
    const Bytes stream = concat({big, serverFrame(9, "after")});
    // Reads are 997 bytes long, so their edges fall at changing places. The stream is 65546 + 16 =
    // 65562 bytes, and the 66th read has 757: the last 741 of the large frame and the whole second
    // frame.
    for (std::size_t i = 0; i < stream.size(); i += 997) {
        const std::size_t n = std::min<std::size_t>(997, stream.size() - i);
        client.OnReceive(stream.data() + i, n);
        EXPECT_LE(client.receiveBufferCapacity(), gyro::SocketClient::kMaxFrame);
    }
    ASSERT_EQ(rec.frames.size(), 2u);
    EXPECT_EQ(rec.frames[0].body.size(), 65535u);
    EXPECT_EQ(rec.frames[1].body, "after");
}

TEST_F(Framing, FloodOfEmptyFramesInOneRead) {
    Bytes stream;
    for (int i = 0; i < 7000; ++i) {
        const Bytes f = serverFrame(static_cast<std::uint16_t>(i), "");
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // 7000 frames of 11 bytes, less 5, make 76995 bytes in a single read, more than the largest
    // frame of 65546. Ids 0 to 6998 are complete and 6 bytes of the last head stay behind.
    stream.erase(stream.end() - 5, stream.end());  // the last frame cut short
    feed(stream);
    ASSERT_EQ(rec.frames.size(), 6999u);
    EXPECT_EQ(rec.frames.back().id, 6998);
    EXPECT_EQ(client.RemainingBytes(), 6u);
}

}  // namespace
