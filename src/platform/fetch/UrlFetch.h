#pragma once
// Fetches one file:// or http(s):// address without blocking the frame. Transfers advance
// whenever any fetch is polled (isDone, progress) or pumpAll() runs, so a routine that checks
// isDone() once per frame drives its own download from the main loop.
//
//   auto fetch = platform::UrlFetch::start("http://127.0.0.1:8080/a.u3d");
//   co_await platform::waitUntil([&] { return fetch->isDone(); });
//   if (fetch->error().empty()) use(fetch->bytes());

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class UrlFetch {
public:
    // Main thread only. The fetch is cancelled when the last owner lets it go.
    static std::shared_ptr<UrlFetch> start(const std::string& url);
    ~UrlFetch();
    UrlFetch(const UrlFetch&) = delete;
    UrlFetch& operator=(const UrlFetch&) = delete;

    const std::string& url() const { return m_url; }
    bool isDone();
    // Empty while running and after success; the failure's text otherwise (HTTP errors too).
    const std::string& error() const { return m_error; }
    const std::string& bytes() const { return m_body; }
    const std::string& text() const { return m_body; }
    long statusCode() const { return m_status; }
    // 0 to 1; 1 once done.
    float progress();
    // Stops the transfer; the fetch reads as done with the error "disposed".
    void dispose();

    // Advances every running transfer without waiting.
    static void pumpAll();
    static int runningCount();

    // Longest body kept; a larger answer fails rather than exhausting memory.
    static constexpr std::size_t kMaxBodyBytes = 256u << 20;
    // The longest a whole transfer may take, however steadily it trickles in: the setting
    // "urlFetchTimeoutMs", else this.
    static constexpr long kDefaultDeadlineMs = 60'000;

private:
    explicit UrlFetch(std::string url);
    friend struct FetchHub;
    void finish(std::string error);

    std::string m_url;
    std::string m_body;
    std::string m_error;
    long m_status = 0;
    bool m_done = false;
    bool m_tooLarge = false;
    bool m_isHttp = false;
    bool m_headersDone = false;  // the blank line after the (last) HTTP header block came
    void* m_easy = nullptr;      // CURL*
    std::uint64_t m_expected = 0;
    std::uint64_t m_received = 0;
    char m_curlError[256] = {};
};

}  // namespace platform
