// Remote pictures into UI images: one download per address, 55 slots never overrun.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/AppFolders.h"
#include "platform/core/Utf8.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/Image.h"
#include "support/Process.h"
#include "support/TestWorld.h"
#include "support/Utf8Cases.h"
#include "util/WeChatImageDownload.h"
#include "support/LoopbackHttp.h"

namespace {

using gyro::WeChatImageDownload;

// Goes through a real file because writePng is given a path, then returns the encoded bytes. Every
// channel is 200, so only the size tells pictures apart. Each call overwrites tmp.png in the
// folder.
std::string pngBytes(const std::string& folder, int w, int h) {
    const std::string file = folder + "/tmp.png";
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 200);
    EXPECT_TRUE(platform::writePng(file, w, h, rgba));
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Serves /pic/<anything> as a PNG of 3x2 pixels, /bad as text, everything else as 404.
class PictureServer {
public:
    explicit PictureServer(std::string png) : m_png(std::move(png)) {
        // One request per connection, so no idle kept-alive connection holds on to a server
        // thread.
        m_server.set_keep_alive_max_count(1);
        // The handler runs on the server's threads while the test reads hits(), so the counter is
        // touched only under m_lock. Every path is counted, including those that end in 404.
        m_server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(m_lock);
                ++m_hits[req.path];
            }
            if (req.path.rfind("/pic/", 0) == 0)
                res.set_content(m_png, "image/png");
            else if (req.path == "/bad")
                res.set_content("not a picture", "text/plain");
            else
                res.status = 404;
        });
        // The route is registered before the server starts, so the first request already finds it.
        m_port = m_loop.start(m_server);
    }
    // Stops serving before the members go away, since the handler uses m_png, m_hits and m_lock
    // through this.
    ~PictureServer() { m_loop.stop(); }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int hits() const {
        std::lock_guard lock(m_lock);
        int n = 0;
        for (const auto& [_, c] : m_hits) n += c;
        return n;
    }

private:
    std::string m_png;
    httplib::Server m_server;
    int m_port = 0;
    // Mutable so that the const hits() can lock it.
    mutable std::mutex m_lock;
    std::map<std::string, int> m_hits;
    testing_support::LoopbackHttpThread m_loop;
};

class WeChatImageDownloadTest : public testing_support::TestWorld {
protected:
    WeChatImageDownloadTest() {
        // Has to come before a test first calls Instance(), as the ImageCache folder is expected
        // under this path.
        platform::AppFolders::setPersistentDataPath(m_tmp.path());
        m_server = std::make_unique<PictureServer>(pngBytes(m_tmp.path(), 3, 2));
    }
    ~WeChatImageDownloadTest() override { platform::AppFolders::reset(); }
    platform::Image* image(const std::string& name) { return world.createObject(name)->addComponent<platform::Image>(); }
    // Alternates one frame with a short sleep, so that network threads can progress and the frame
    // loop can deliver their results. The condition is tested before the first frame, so one that
    // already holds runs none. After 60 seconds it returns false, which callers turn into a failed
    // assertion instead of a hang.
    bool runUntil(const std::function<bool()>& pred) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    testing_support::TempDir m_tmp;
    std::unique_ptr<PictureServer> m_server;
};

TEST_F(WeChatImageDownloadTest, DownloadsOnceAndServesTheCachedSpriteAtOnce) {
    WeChatImageDownload* d = WeChatImageDownload::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d, WeChatImageDownload::GetInstance());
    EXPECT_EQ(d->gameObject().name(), "WeChatImageDownload");
    EXPECT_TRUE(std::filesystem::is_directory(m_tmp.path() + "/ImageCache"));
    auto* first = image("first");
    d->SetAsyncImage(m_server->url("/pic/a.png"), first);
    ASSERT_TRUE(runUntil([&] { return first->sprite() != nullptr; }));
    EXPECT_EQ(first->sprite()->rect(), (platform::Rect{0, 0, 3, 2}));
    EXPECT_EQ(first->sprite()->pivot(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(WeChatImageDownload::spriteCnt, 1);

    auto* second = image("second");
    // No frame runs between this call and the check, so a kept sprite must be assigned inside the
    // call itself. The hit count staying at 1 shows that no second request went out.
    d->SetAsyncImage(m_server->url("/pic/a.png"), second);
    EXPECT_EQ(second->sprite(), first->sprite());
    EXPECT_EQ(m_server->hits(), 1);
}

TEST_F(WeChatImageDownloadTest, ConcurrentRequestsNeverOverrunTheTable) {
    WeChatImageDownload* d = WeChatImageDownload::Instance();
    std::vector<platform::Image*> images;
    // 60 different addresses and a repeat of one, all started in the same frame.
    for (int i = 0; i < 60; ++i) {
        images.push_back(image("i" + std::to_string(i)));
        d->SetAsyncImage(m_server->url("/pic/" + std::to_string(i)), images.back());
    }
    // The table is already full here, so the twin can get a picture only by sharing address 0,
    // whether that one is still loading or already kept.
    auto* twin = image("twin");
    d->SetAsyncImage(m_server->url("/pic/0"), twin);
    // Some loopback answers may already have arrived; kept and coming never pass 54.
    EXPECT_EQ(WeChatImageDownload::spriteCnt + d->pendingCount(), WeChatImageDownload::kMaxKept);
    ASSERT_TRUE(runUntil([&] { return d->pendingCount() == 0; }));
    EXPECT_EQ(WeChatImageDownload::spriteCnt, 54);
    // 54 requests for 61 calls: the six refused addresses and the twin never reach the server.
    EXPECT_EQ(m_server->hits(), 54);
    EXPECT_EQ(twin->sprite(), images[0]->sprite());
    // Slots go in call order: image 53 gets the last one, and 54 to 59 stay without a sprite.
    for (int i = 0; i < 60; ++i) EXPECT_EQ(images[static_cast<std::size_t>(i)]->sprite() != nullptr, i < 54) << i;

    // With 54 kept, a new address does nothing; a kept one is still served.
    auto* late = image("late");
    d->SetAsyncImage(m_server->url("/pic/new"), late);
    // Checked before any frame runs, so the refusal has to happen within the call. The three
    // frames that follow give a wrong delivery time to show up.
    EXPECT_EQ(d->pendingCount(), 0);
    frames(3);
    EXPECT_EQ(late->sprite(), nullptr);
    d->SetAsyncImage(m_server->url("/pic/5"), late);
    EXPECT_EQ(late->sprite(), images[5]->sprite());
}

TEST_F(WeChatImageDownloadTest, FailedDownloadsKeepThePictureAndTakeNoSlot) {
    WeChatImageDownload* d = WeChatImageDownload::Instance();
    auto* img = image("img");
    // Compared later by pointer, so even an equal replacement sprite would fail the test.
    auto keep = std::make_shared<platform::Sprite>(std::make_shared<platform::Texture>(1, 1), platform::Rect{0, 0, 1, 1});
    img->setSprite(keep);
    // Two kinds of failure: a 404 answer, and a successful answer whose body is not a picture. In
    // both cases the pending count must fall back to zero, or the slot would stay taken.
    for (const char* path : {"/missing", "/bad"}) {
        d->SetAsyncImage(m_server->url(path), img);
        ASSERT_TRUE(runUntil([&] { return d->pendingCount() == 0; })) << path;
        EXPECT_EQ(img->sprite(), keep) << path;
    }
    EXPECT_EQ(WeChatImageDownload::spriteCnt, 0);
    EXPECT_TRUE(logged(platform::log::Level::Warn, "not downloaded"));
    EXPECT_TRUE(logged(platform::log::Level::Error, "is not a PNG"));
    // An image destroyed before its picture arrives is simply skipped.
    auto* gone = image("gone");
    d->SetAsyncImage(m_server->url("/pic/late"), gone);
    world.destroyImmediate(&gone->gameObject());
    ASSERT_TRUE(runUntil([&] { return d->pendingCount() == 0; }));
    // The picture is still kept although its image is gone, so a later request for the address can
    // use it.
    EXPECT_EQ(WeChatImageDownload::spriteCnt, 1);
}

// An ill-formed address hashes like the same address with U+FFFD written out in place of each
// ill-formed sequence: the cache name follows the one decoding policy.
TEST(WeChatImageHash, IllFormedAddressesHashLikeTheirDecodedText) {
    for (const auto& c : testing_support::utf8Cases()) {
        SCOPED_TRACE(c.name);
        // Re-encodes the expected code points as valid UTF-8, so both calls should hash the same
        // decoded text.
        std::string wellFormed;
        for (char32_t ch : c.expected) platform::Utf8::append(wellFormed, ch);
        EXPECT_EQ(WeChatImageDownload::HashCode(c.bytes), WeChatImageDownload::HashCode(wellFormed));
    }
}

TEST_F(WeChatImageDownloadTest, LocalImagesComeFromTheCacheFolderByHashCode) {
    WeChatImageDownload* d = WeChatImageDownload::Instance();
    // The .invalid domain is reserved and never resolves, so the picture can come only from the
    // disk.
    const std::string url = "http://example.invalid/head.png";
    // The hash starts at 0 and takes h * 31 + c for each character: "a" gives 97, and "ab" gives
    // 97 * 31 + 98 = 3105.
    EXPECT_EQ(WeChatImageDownload::HashCode("a"), 97);
    EXPECT_EQ(WeChatImageDownload::HashCode("ab"), 97 * 31 + 98);
    const std::string png = pngBytes(m_tmp.path(), 4, 4);
    // The cache file is named by the decimal hash alone, with no extension. The temporary stream
    // closes at the end of this statement, so the bytes are on disk before LoadLocalImage looks
    // for them.
    std::ofstream(d->path() + std::to_string(WeChatImageDownload::HashCode(url)), std::ios::binary) << png;
    auto* img = image("img");
    d->LoadLocalImage(url, img);
    ASSERT_TRUE(runUntil([&] { return img->sprite() != nullptr; }));
    // The width of 4 also tells this picture from the server's, which is 3 wide.
    EXPECT_EQ(img->sprite()->rect().width, 4.0f);
}

}  // namespace
