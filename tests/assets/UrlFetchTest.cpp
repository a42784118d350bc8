// The URL fetcher against files and a loopback HTTP server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "assets/AssetFixture.h"
#include "platform/core/FrameworkSettings.h"
#include "platform/fetch/UrlFetch.h"

namespace asset_tests {
namespace {

// A fetch returned by start may still be running, so the tests wait for isDone through framesUntil
// before they look at its result.
class UrlFetchTest : public AssetFixture {};

// A web server that answers each request with a script of raw bytes and pauses, then closes.
class RawServer {
public:
    struct Step {
        std::string bytes;
        int pauseMs = 0;  // after the bytes
    };
    // Port 0 lets the system choose a free port, which getsockname then reads back for url. The
    // socket already listens when the constructor returns, so a client may connect before the
    // thread reaches accept. The thread starts last because serve uses the socket.
    explicit RawServer(std::vector<Step> script, int repeatLast = 0) : m_script(std::move(script)), m_repeat(repeatLast) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listen, 4);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // The order matters. The flag ends a pause or a repeat, shutdown wakes a thread still waiting
    // in accept, and only then can join return. Without these steps a test that never connected
    // would hang here.
    ~RawServer() {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/x"; }

private:
    // Serves a single connection and then ends, so each fetch in a test needs its own server. A
    // negative accept means the server was shut down before a client came.
    void serve() {
        const int c = ::accept(m_listen, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        (void)::recv(c, buf, sizeof buf, 0);  // the request; its content does not matter
        // Returns false once the client has gone or the server is stopping, which ends the script.
        // MSG_NOSIGNAL turns writing to a closed connection into an error; otherwise the signal
        // could end the whole test program.
        auto send = [&](const Step& s) {
            if (::send(c, s.bytes.data(), s.bytes.size(), MSG_NOSIGNAL) < 0) return false;
            // The pause is slept in slices of 10 ms, so the destructor waits for one slice and not
            // for the whole pause.
            for (int waited = 0; waited < s.pauseMs && !m_stop; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return !m_stop;
        };
        bool open = true;
        // After the first failed step the short circuit skips the remaining ones. The last step is
        // then repeated, which allows a long, slow answer without a long script.
        for (const auto& s : m_script) open = open && send(s);
        for (int i = 0; open && i < m_repeat; ++i) open = send(m_script.back());
        ::close(c);
    }

    std::vector<Step> m_script;
    int m_repeat;
    int m_listen = -1;
    int m_port = 0;
    // Atomic because the destructor sets it on the test's thread while serve reads it on its own.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The server closes the connection after each fragment, even in the middle of the status line. The
// fetch must report an error and hand out no bytes, although the first two fragments already hold
// a full 200 line.
TEST_F(UrlFetchTest, ATransferCutInsideItsHeadersFails) {
    for (const char* cut : {"HTTP/1.1 200 OK\r\n", "HTTP/1.1 200 OK\r\nContent-Type: text/pl", "HTTP/1.1 2"}) {
        SCOPED_TRACE(cut);
        RawServer server({{cut}});
        auto f = platform::UrlFetch::start(server.url());
        ASSERT_TRUE(framesUntil([&] { return f->isDone(); }));
        EXPECT_NE(f->error(), "");
        EXPECT_EQ(f->bytes(), "");
    }
    // Whole headers and no body is a complete, empty answer.
    RawServer whole({{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}});
    auto f = platform::UrlFetch::start(whole.url());
    ASSERT_TRUE(framesUntil([&] { return f->isDone(); }));
    EXPECT_EQ(f->error(), "");
    EXPECT_EQ(f->statusCode(), 200);
}

TEST_F(UrlFetchTest, ASlowTransferEndsAtTheOverallDeadline) {
    platform::FrameworkSettings::set("urlFetchTimeoutMs", "400");
    // Ten bytes a second, for far longer than the deadline: never too slow for a stall check.
    RawServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", 100}, {"x", 100}}, 100000);
    auto f = platform::UrlFetch::start(server.url());
    // The outcome is stored and the timeout setting removed before the assertion, since a failed
    // ASSERT leaves the test at once and the short deadline would remain for later tests.
    const bool done = framesUntil([&] { return f->isDone(); }, 20.0);
    platform::FrameworkSettings::set("urlFetchTimeoutMs", std::nullopt);
    ASSERT_TRUE(done);
    EXPECT_NE(f->error().find("timed out"), std::string::npos) << f->error();
    // Some bytes did arrive before the deadline, but a failed fetch does not hand out a partial
    // body.
    EXPECT_EQ(f->bytes(), "");
}

TEST_F(UrlFetchTest, FetchesFilesAndHttpAndReportsFailures) {
    writeFile(root() + "/web/a.bin", std::string("a\0b", 3));
    LoopbackServer server(root() + "/web");
    struct Case {
        std::string url;
        std::string bytes;
        std::string errorPart;
    };
    // Files and HTTP go through the same calls, and the 0 byte inside the content must survive
    // both. The part "ouldn" leaves out the first letter, so it matches whether or not the message
    // starts with a capital.
    const Case cases[] = {
        {"file://" + root() + "/web/a.bin", std::string("a\0b", 3), ""},
        {server.base() + "a.bin", std::string("a\0b", 3), ""},
        {server.base() + "missing.bin", "", "HTTP 404"},
        {"file://" + root() + "/web/none.bin", "", "ouldn"},
        {"ftp://example.invalid/x", "", "unsupported address"},
        {"no scheme", "", "unsupported address"},
    };
    for (const auto& c : cases) {
        auto f = platform::UrlFetch::start(c.url);
        ASSERT_TRUE(framesUntil([&] { return f->isDone(); })) << c.url;
        EXPECT_EQ(f->bytes(), c.bytes) << c.url;
        if (c.errorPart.empty())
            EXPECT_EQ(f->error(), "") << c.url;
        else
            EXPECT_NE(f->error().find(c.errorPart), std::string::npos) << c.url << ": " << f->error();
        // Progress ends at 1 for failures too, so it says that a fetch is over, not that it
        // worked.
        EXPECT_EQ(f->progress(), 1.0f);
    }
    EXPECT_EQ(platform::UrlFetch::runningCount(), 0);
}

TEST_F(UrlFetchTest, ManyFetchesRunTogetherAndADroppedOneIsCancelled) {
    writeFile(root() + "/web/big.bin", std::string(1 << 20, 'x'));
    LoopbackServer server(root() + "/web");
    std::vector<std::shared_ptr<platform::UrlFetch>> all;
    for (int i = 0; i < 8; ++i) all.push_back(platform::UrlFetch::start(server.base() + "big.bin"));
    auto dropped = platform::UrlFetch::start(server.base() + "big.bin");
    // This was the test's only reference to the fetch, so letting go of it is the whole
    // cancellation.
    dropped.reset();
    auto disposed = platform::UrlFetch::start(server.base() + "big.bin");
    // dispose takes effect at once, with no frame in between: the fetch counts as done and carries
    // the error "disposed".
    disposed->dispose();
    EXPECT_TRUE(disposed->isDone());
    EXPECT_EQ(disposed->error(), "disposed");
    ASSERT_TRUE(framesUntil([&] {
        for (auto& f : all)
            if (!f->isDone()) return false;
        return true;
    }));
    for (auto& f : all) EXPECT_EQ(f->bytes().size(), 1u << 20);
    // Only the eight kept fetches were waited for, so a count of zero also shows that the dropped
    // and the disposed one are no longer running.
    EXPECT_EQ(platform::UrlFetch::runningCount(), 0);
}

}  // namespace
}  // namespace asset_tests
