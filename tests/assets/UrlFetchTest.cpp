// The URL fetcher against files and a loopback HTTP server.
#include <gtest/gtest.h>

#include "assets/AssetFixture.h"
#include "platform/fetch/UrlFetch.h"

namespace asset_tests {
namespace {

class UrlFetchTest : public AssetFixture {};

TEST_F(UrlFetchTest, FetchesFilesAndHttpAndReportsFailures) {
    writeFile(root() + "/web/a.bin", std::string("a\0b", 3));
    LoopbackServer server(root() + "/web");
    struct Case {
        std::string url;
        std::string bytes;
        std::string errorPart;
    };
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
        if (c.errorPart.empty()) EXPECT_EQ(f->error(), "") << c.url;
        else EXPECT_NE(f->error().find(c.errorPart), std::string::npos) << c.url << ": " << f->error();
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
    dropped.reset();
    auto disposed = platform::UrlFetch::start(server.base() + "big.bin");
    disposed->dispose();
    EXPECT_TRUE(disposed->isDone());
    EXPECT_EQ(disposed->error(), "disposed");
    ASSERT_TRUE(framesUntil([&] {
        for (auto& f : all)
            if (!f->isDone()) return false;
        return true;
    }));
    for (auto& f : all) EXPECT_EQ(f->bytes().size(), 1u << 20);
    EXPECT_EQ(platform::UrlFetch::runningCount(), 0);
}

}  // namespace
}  // namespace asset_tests
