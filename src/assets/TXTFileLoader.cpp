/*
 * Loads text or raw bytes for a URL and hands the result to the caller's callback. Callbacks wait
 * in maps keyed by URL while a load runs, either as a coroutine that polls a fetch once per frame
 * or as a direct read of a local file. Both routes then meet in the same deliver functions, after
 * text has been decoded and bytes have passed through the bundle decoder. A callback is taken out
 * of its map before it is called.
 */
#include "assets/TXTFileLoader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "assets/LocalFiles.h"
#include "assets/MonoManager.h"
#include "platform/core/FileIo.h"
#include "platform/fetch/UrlFetch.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

// The coroutines take their arguments by value because they outlive the call that starts them; a
// reference to the caller's string could dangle after the first `co_await`.
struct TXTFileLoaderRoutines {
    static platform::Routine fetchText(std::string url, std::string encode) {
        auto fetch = platform::UrlFetch::start(url);
        while (!fetch->isDone()) co_await platform::nextFrame();
        if (!fetch->error().empty()) {
            platform::log::error("error = " + fetch->error());
            TXTFileLoader::Instance().failText(url, fetch->error());
            co_return;
        }
        TXTFileLoader::Instance().deliverText(url, TXTFileLoader::DecodeText(fetch->text(), encode));
    }
    static platform::Routine fetchBytes(std::string url, std::any data) {
        auto fetch = platform::UrlFetch::start(url);
        while (!fetch->isDone()) co_await platform::nextFrame();
        if (!fetch->error().empty()) {
            platform::log::error("error = " + fetch->error());
            co_return;
        }
        const Bytes raw(fetch->bytes().begin(), fetch->bytes().end());
        TXTFileLoader::Instance().deliverBytes(url, SystemManager::DecryptBundleFile(raw), data);
    }
};

// Encoding names are matched without regard to case. An empty name means UTF-8, and an unknown one
// is logged and then treated the same way.
std::string TXTFileLoader::DecodeText(const std::string& bytes, const std::string& encode) {
    const std::string e = upper(encode);
    if (e == "GBK" || e == "GB2312" || e == "CP936") {
        // Long texts are converted in pieces: the GBK conversion takes at most MAX_CHAR_COUNT bytes.
        std::string out;
        std::size_t at = 0;
        while (at < bytes.size()) {
            std::size_t n = std::min<std::size_t>(bytes.size() - at, SystemManager::MAX_CHAR_COUNT);
            // Never cut a two-byte code in half: count lead bytes up to the cut.
            std::size_t i = at;
            while (i < at + n) i += static_cast<unsigned char>(bytes[i]) >= 0x80 ? 2 : 1;
            // Overshooting means the last byte of the piece is a lead byte, so it moves to the
            // next piece. With a lead byte at offset 99999, `i` reaches 100001 and `n` becomes
            // 99999. At the end of the input there is no next piece, so nothing moves.
            if (i > at + n && at + n < bytes.size()) --n;
            Units units = SystemManager::ShortConverter(SystemManager::GBK_To_UTF16(
                Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n))));
            if (!units.empty()) units.pop_back();  // the terminating 0
            out += SystemManager::Utf8FromUnits(units);
            at += n;
        }
        return out;
    }
    if (e == "UTF-16" || e == "UNICODE" || e == "UTF-16LE") {
        return SystemManager::Utf8FromUnits(SystemManager::ShortConverter(Bytes(bytes.begin(), bytes.end())));
    }
    if (e != "UTF-8" && e != "UTF8" && !e.empty()) platform::log::warnf("Unknown text encoding '{}'; read as UTF-8", encode);
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
    return bytes;
}

// Desktop URLs containing a non-ASCII character are read straight from disk; pure ASCII URLs, and
// all URLs on mobile, go through the fetcher.
bool TXTFileLoader::useFetcher(const std::string& url) {
    return SystemManager::CalculateString(url) == 0 || SystemManager::CheckIsMobilePlatform();
}

void TXTFileLoader::LoadTXTFileByName(OnFinishLoadTXTCall callback, const std::string& url, const std::string& encode,
                                      OnFailCall failed) {
    // Stored before loading starts, because the local route calls back before this function
    // returns. A second request for the same URL replaces callbacks that are still waiting.
    m_finishTXTCall[url] = std::move(callback);
    m_failTXTCall[url] = std::move(failed);
    if (useFetcher(url)) {
        MonoManager* host = MonoManager::Instance();
        if (!host) {
            platform::log::errorf("LoadTXTFileByName: no world is running; {} not loaded", url);
            failText(url, "no world is running");
            return;
        }
        host->StartCoroutine(TXTFileLoaderRoutines::fetchText(url, encode));
        return;
    }
    std::string raw;
    if (!readLocalFile(pathOfUrl(url), raw)) {
        platform::log::error("error = cannot open " + pathOfUrl(url));
        failText(url, "cannot open " + pathOfUrl(url));
        return;
    }
    deliverText(url, DecodeText(raw, encode));
}

// `data` is handed to the callback along with the bytes. There is no failure callback here: errors
// are only logged.
void TXTFileLoader::LoadBytesByPath(OnFinishLoadBytesCall callback, const std::string& url, std::any data) {
    m_finishBytesCall[url] = std::move(callback);
    if (useFetcher(url)) {
        MonoManager* host = MonoManager::Instance();
        if (!host) {
            platform::log::errorf("LoadBytesByPath: no world is running; {} not loaded", url);
            return;
        }
        host->StartCoroutine(TXTFileLoaderRoutines::fetchBytes(url, std::move(data)));
        return;
    }
    std::string raw;
    if (!readLocalFile(pathOfUrl(url), raw)) {
        platform::log::error("error = cannot open " + pathOfUrl(url));
        return;
    }
    deliverBytes(url, SystemManager::DecryptBundleFile(Bytes(raw.begin(), raw.end())), data);
}

// Dropping the finish callback first ensures that only one of the two callbacks registered for a
// load runs.
void TXTFileLoader::failText(const std::string& url, const std::string& error) {
    m_finishTXTCall.erase(url);
    auto it = m_failTXTCall.find(url);
    if (it == m_failTXTCall.end()) return;
    OnFailCall call = std::move(it->second);
    m_failTXTCall.erase(it);
    if (call) call(error);
}

void TXTFileLoader::deliverText(const std::string& url, const std::string& text) {
    m_failTXTCall.erase(url);
    auto it = m_finishTXTCall.find(url);
    if (it == m_finishTXTCall.end()) return;
    // Moved out and erased before the call, so the callback may request the same URL again without
    // its new entry being erased or `it` being invalidated.
    OnFinishLoadTXTCall call = std::move(it->second);
    m_finishTXTCall.erase(it);
    if (call) call(text);
}

void TXTFileLoader::deliverBytes(const std::string& url, const Bytes& bytes, const std::any& data) {
    auto it = m_finishBytesCall.find(url);
    // A URL with no waiting callback is ignored, for instance when an earlier delivery already
    // used the entry.
    if (it == m_finishBytesCall.end()) return;
    OnFinishLoadBytesCall call = std::move(it->second);
    m_finishBytesCall.erase(it);
    if (call) call(bytes, data);
}

}  // namespace Engine
