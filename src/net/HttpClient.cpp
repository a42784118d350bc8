/*
 * Signs a request, posts it with libcurl on a worker thread and passes a successful reply on to
 * NetManager. Init checks the signing text and builds the JSON on the calling thread, then queues
 * a job that runs post and OnRequestFinished. The flag behind m_done is set when the job ends, or
 * at once when Init gives up. The job uses its client through this, so the destructor waits for
 * that flag.
 */
#include "net/HttpClient.h"

#include <mutex>

#include <curl/curl.h>

#include "net/AppConst.h"
#include "net/HttpRequestHead.h"
#include "net/HttpResponseHead.h"
#include "net/NetManager.h"
#include "platform/core/WorkerPool.h"
#include "platform/log/Log.h"
#include "util/EncryptionAlgorithm.h"

namespace gyro {
namespace {

void curlOnce() {
    static std::once_flag once;
    // Several workers may get here together, and libcurl's global set-up has to run once, before
    // the first handle is made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const std::size_t n = size * count;
    // libcurl takes a count other than n as a write error, so post then returns nullopt. With
    // 4194000 bytes held, a 400-byte chunk makes 4194400, over the limit of 4194304.
    if (body->size() + n > HttpClient::kMaxReplyBytes) return 0;  // aborts the transfer
    body->append(data, n);
    return n;
}

long timeoutMs() {
    const std::string text = Net::AppConst::Setting("httpTimeoutMs");
    if (text.empty()) return 30000;
    try {
        // stol stops at the first non-digit and throws if there is no number: "2500ms" gives 2500,
        // while "abc", "0" and "-5" are logged and become 30000.
        const long v = std::stol(text);
        if (v > 0) return v;
    } catch (...) {}
    platform::log::errorf("httpTimeoutMs \"{}\" is not a positive number; 30000 is used", text);
    return 30000;
}

std::optional<HttpClient::Response> post(const std::string& url, const std::string& body) {
    curlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return std::nullopt;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-type: application/json; charset=utf-8");
    headers = curl_slist_append(headers, "Accept: application/json");
    HttpClient::Response response;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps only this pointer, so body must stay alive until curl_easy_perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs());
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // An HTTP error status is still CURLE_OK: a 404 comes back as a Response and is dropped in
    // OnRequestFinished.
    if (rc != CURLE_OK) {
        platform::log::infof("HTTP request to {} failed: {}", url, curl_easy_strerror(rc));
        return std::nullopt;
    }
    return response;
}

}  // namespace

HttpClient::~HttpClient() { wait(); }

void HttpClient::wait() {
    // A client on which Init was never called has no job to set m_done, and would block here for
    // good.
    if (m_started) m_done->wait(false);
}

platform::WorkerPool& HttpClient::pool() {
    static platform::WorkerPool workers(kThreads);
    return workers;
}

std::string HttpClient::Sign(const std::string& data, const std::string& signKey) {
    return Util::EncryptionAlgorithm::UserMd5(data + signKey);
}

void HttpClient::Init(const std::string& url, const std::string& data, std::int32_t actionId) {
    const std::string signKey = Net::AppConst::Setting("httpSignKey");
    if (signKey.empty()) {
        platform::log::error("the HTTP signing text is not set (httpSignKey); request " + std::to_string(actionId) +
                             " is not sent");
        *m_done = true;
        return;
    }
    HttpRequestHead head;
    head.actionId = actionId;
    head.data = data;
    head.sign = Sign(data, signKey);
    std::string body;
    // Encoded before the job is queued, so bad text ends the request here without taking a worker.
    try {
        body = head.toJson();
    } catch (const std::exception&) {
        platform::log::error("request " + std::to_string(actionId) + " has data that is not UTF-8 text; not sent");
        *m_done = true;
        return;
    }
    m_started = true;
    pool().post([this, url, body = std::move(body), done = m_done] {
        // Finished however the handling ends, so that wait() never hangs.
        struct Finish {
            const std::shared_ptr<std::atomic<bool>>& done;
            ~Finish() {
                *done = true;
                done->notify_all();
            }
        } finish{done};
        const auto response = post(url, body);
        OnRequestFinished(body, response);
    });
}

void HttpClient::OnRequestFinished(const std::string& request, const std::optional<Response>& response) {
    (void)request;
    if (!response) return;
    // A 400 reply is read like a 200 one; its result member then decides whether it is dispatched.
    if (response->status != 200 && response->status != 400) return;
    const auto head = HttpResponseHead::parse(response->body);
    if (!head) {
        platform::log::error("接收error");
        return;
    }
    if (head->result == 0) NetManager::Instance().DispatchHttpProto(head->actionId, head->data);
}

}  // namespace gyro
