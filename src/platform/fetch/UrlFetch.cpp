/*
 * Runs file, http and https downloads through one shared curl multi handle, without a thread of
 * its own: transfers move only while some call pumps the hub. Starting a fetch registers it by raw
 * pointer; curl's callbacks then fill its body and counters, and a later pump reads curl's
 * finished messages, detaches the handle and stores the result. One pump advances every running
 * fetch, so polling one may finish another. Nothing locks the shared map, so calls must not
 * overlap on different threads.
 */
#include "platform/fetch/UrlFetch.h"

#include <map>

#include <curl/curl.h>

#include "platform/core/FrameworkSettings.h"
#include "platform/log/Log.h"

namespace platform {

struct FetchHub {
    CURLM* multi = nullptr;
    // Doesn't own the fetches: an entry must go before its UrlFetch does, which the destructor
    // ensures through detach.
    std::map<CURL*, UrlFetch*> running;

    FetchHub() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    static FetchHub& get() {
        // Never destroyed: fetches held by other statics may outlive any exit-time order.
        static FetchHub* hub = new FetchHub();
        return *hub;
    }

    static size_t onData(char* data, size_t size, size_t n, void* user) {
        auto* f = static_cast<UrlFetch*>(user);
        const size_t len = size * n;
        // Checked before appending, so the stored body never exceeds the limit; a body of exactly
        // kMaxBodyBytes still passes.
        if (f->m_body.size() + len > UrlFetch::kMaxBodyBytes) {
            f->m_tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        f->m_body.append(data, len);
        f->m_received += len;
        return len;
    }

    // A status line starts a header block (after a redirect or "100 Continue" another one
    // follows); the empty line ends it.
    static size_t onHeader(char* data, size_t size, size_t n, void* user) {
        auto* f = static_cast<UrlFetch*>(user);
        const std::string_view line(data, size * n);
        if (line.rfind("HTTP/", 0) == 0)
            f->m_headersDone = false;
        else if (line == "\r\n" || line == "\n")
            f->m_headersDone = true;
        return size * n;
    }

    // Safe to repeat: m_easy is null once detached, and also for a fetch refused before it got a
    // handle. The handle leaves the multi before cleanup, the order curl requires.
    void detach(UrlFetch& f) {
        if (!f.m_easy) return;
        auto* easy = static_cast<CURL*>(f.m_easy);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        running.erase(easy);
        f.m_easy = nullptr;
    }

    void pump() {
        if (running.empty()) return;
        int still = 0;
        curl_multi_perform(multi, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            UrlFetch* f = it->second;
            const CURLcode code = msg->data.result;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &f->m_status);
            std::string error;
            // Tested first because curl itself reports only a write error when onData refuses a
            // block.
            if (f->m_tooLarge) {
                error = "answer larger than " + std::to_string(UrlFetch::kMaxBodyBytes) + " bytes";
            } else if (code != CURLE_OK) {
                // The buffer holds the more detailed text but may be empty, hence the general text
                // for the code as fallback.
                error = f->m_curlError[0] ? f->m_curlError : curl_easy_strerror(code);
            } else if (f->m_isHttp && !f->m_headersDone) {
                // Reached only when curl reports success, so a connection closed before the empty
                // header line doesn't pass as an empty answer.
                error = "the answer ended inside its headers";
            } else if (f->m_status >= 400) {
                error = "HTTP " + std::to_string(f->m_status);
            }
            // Removing the handle invalidates msg, so the result code, status and error text are
            // all taken before this.
            detach(*f);
            f->finish(std::move(error));
        }
    }
};

UrlFetch::UrlFetch(std::string url) : m_url(std::move(url)) {}

std::shared_ptr<UrlFetch> UrlFetch::start(const std::string& url) {
    std::shared_ptr<UrlFetch> f(new UrlFetch(url));
    FetchHub& hub = FetchHub::get();
    const bool known = url.rfind("file://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!known) {
        f->finish("unsupported address: " + url);
        return f;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        f->finish("cannot start a transfer");
        return f;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "file,http,https");
    // Narrower than the list above, so a web redirect can't lead to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
    // Together with the next line, gives up on a transfer that stays below 1 byte per second for
    // 60 seconds.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(FrameworkSettings::positive("urlFetchTimeoutMs", kDefaultDeadlineMs, 86'400'000)));
    f->m_isHttp = url.rfind("file://", 0) != 0;
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &FetchHub::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, f.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FetchHub::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, f.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, f->m_curlError);
    f->m_easy = easy;
    hub.running.emplace(easy, f.get());
    curl_multi_add_handle(hub.multi, easy);
    // Gets the transfer going at once; the fetch may already be done when it is returned.
    hub.pump();
    return f;
}

UrlFetch::~UrlFetch() { FetchHub::get().detach(*this); }

// An empty error means success. On failure the partial body is dropped, as is the page sent with
// an HTTP 404.
void UrlFetch::finish(std::string error) {
    m_error = std::move(error);
    m_done = true;
    if (!m_error.empty()) m_body.clear();
}

bool UrlFetch::isDone() {
    if (!m_done) FetchHub::get().pump();
    return m_done;
}

float UrlFetch::progress() {
    if (m_done) return 1.0f;
    FetchHub::get().pump();
    if (m_done) return 1.0f;
    if (m_easy) {
        curl_off_t total = 0;
        curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // curl gives -1 while the length is unknown; m_expected then keeps its value, and progress
        // stays 0 if that is 0.
        if (total > 0) m_expected = static_cast<std::uint64_t>(total);
    }
    if (m_expected == 0) return 0.0f;
    const double p = static_cast<double>(m_received) / static_cast<double>(m_expected);
    // 50 of 200 bytes gives 0.25; with all bytes in but the transfer not yet finished, 0.99.
    return p >= 1.0 ? 0.99f : static_cast<float>(p);
}

// A finished fetch keeps its result; a running one ends with the error "disposed" and no body.
void UrlFetch::dispose() {
    if (m_done) return;
    FetchHub::get().detach(*this);
    finish("disposed");
}

void UrlFetch::pumpAll() { FetchHub::get().pump(); }
int UrlFetch::runningCount() { return static_cast<int>(FetchHub::get().running.size()); }

}  // namespace platform
