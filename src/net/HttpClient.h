#pragma once
// One signed JSON request over HTTP POST and the handling of its reply. Requests run on a
// shared pool of kThreads workers (a burst waits for a free one); the reply is handled there
// too, and the client lives until then.
//
// The signing text is the setting "httpSignKey" (AppConst); without it nothing is sent and an
// error is logged. "httpTimeoutMs" bounds a request (default 30000).

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class WorkerPool;
}

namespace gyro {

class HttpClient {
public:
    static constexpr std::size_t kMaxReplyBytes = 4u << 20;
    static constexpr std::size_t kThreads = 4;

    struct Response {
        long status = 0;
        std::string body;
    };

    HttpClient() = default;
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Init(const std::string& url, const std::string& data, std::int32_t actionId);
    // response is nullopt when the request failed (no answer at all).
    void OnRequestFinished(const std::string& request, const std::optional<Response>& response);

    bool finished() const { return m_done->load(); }
    void wait();

    // The signature of a data text: UserMd5(data + signing text).
    static std::string Sign(const std::string& data, const std::string& signKey);
    static platform::WorkerPool& pool();

private:
    std::atomic<bool> m_started{false};
    // Shared with the job, which still signals it after the client may already be gone.
    std::shared_ptr<std::atomic<bool>> m_done = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace gyro
