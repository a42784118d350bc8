#pragma once
// Reads a text or byte file given as a URL: through the URL fetcher, or straight from disk
// when the address holds characters the fetcher cannot take (desktop only). One callback per
// URL: a new request replaces the one waiting. A failed read is logged; its callback is not
// called, its failure callback (when given) is, with the failure's text.

#include <any>
#include <functional>
#include <map>
#include <string>

#include "assets/SystemManager.h"
#include "frame/Singleton.h"

namespace Engine {

class TXTFileLoader : public Util::Singleton<TXTFileLoader> {
public:
    using OnFinishLoadTXTCall = std::function<void(const std::string& text)>;
    using OnFinishLoadBytesCall = std::function<void(const Bytes& bytes, const std::any& data)>;
    using OnFailCall = std::function<void(const std::string& error)>;

    // encode: "UTF-8" (default), "GBK" (also "GB2312", "CP936") or "UTF-16"; the text handed
    // on is UTF-8.
    void LoadTXTFileByName(OnFinishLoadTXTCall callback, const std::string& url, const std::string& encode = "UTF-8",
                           OnFailCall failed = {});
    // The bytes reach the callback through SystemManager::DecryptBundleFile.
    void LoadBytesByPath(OnFinishLoadBytesCall callback, const std::string& url, std::any data = {});

    bool IsWaiting(const std::string& url) const { return m_finishTXTCall.count(url) || m_finishBytesCall.count(url); }

    // Decodes bytes of the named encoding to UTF-8.
    static std::string DecodeText(const std::string& bytes, const std::string& encode);

    std::map<std::string, OnFinishLoadTXTCall> m_finishTXTCall;
    std::map<std::string, OnFinishLoadBytesCall> m_finishBytesCall;
    std::map<std::string, OnFailCall> m_failTXTCall;

private:
    void deliverText(const std::string& url, const std::string& text);
    void failText(const std::string& url, const std::string& error);
    void deliverBytes(const std::string& url, const Bytes& bytes, const std::any& data);
    static bool useFetcher(const std::string& url);
    friend struct TXTFileLoaderRoutines;
};

}  // namespace Engine
