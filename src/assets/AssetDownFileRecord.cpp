/*
 * Keeps downloaded bundles as files in the persistent folder, with a JSON list that gives the
 * version code of each. The list is read on construction, then changed in memory and rewritten
 * whole after a change. A download asks HasCache first, which drops a stale copy, then writes the
 * file and calls SaveCacheData. Both methods hold m_objLock while they touch the list.
 */
#include "assets/AssetDownFileRecord.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/AppFolders.h"
#include "platform/core/FileIo.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Far beyond any real record list; a larger file is damaged or hostile.
constexpr std::size_t kMaxRecordFileBytes = std::size_t{16} << 20;

struct UrlNames {
    std::string folder;
    std::string file;
};

// Takes the last two parts of the URL: "x/ui/main.u3d" gives last 4 and before 1, so folder "ui"
// and file "main.u3d". A URL with no slash, or only a leading one, has an empty folder.
UrlNames namesOf(const std::string& url) {
    const auto last = url.rfind('/');
    if (last == std::string::npos) return {"", url};
    const auto before = last == 0 ? std::string::npos : url.rfind('/', last - 1);
    const std::size_t from = before == std::string::npos ? 0 : before + 1;
    return {url.substr(from, last - from), url.substr(last + 1)};
}

// A forward slash needs no test, because namesOf already split at it. Dot names, backslashes and
// colons are refused since they could point outside the one folder.
bool safeName(const std::string& part) {
    return !part.empty() && part != "." && part != ".." && part.find('\\') == std::string::npos &&
           part.find('\0') == std::string::npos && part.find(':') == std::string::npos;
}

}  // namespace

AssetDownFileRecord::AssetDownFileRecord() { readRecords(); }

std::string AssetDownFileRecord::RecordFilePath() { return platform::AppFolders::persistentDataPath() + "/_Cachedata.txt"; }

// URLs that agree in their last two parts share one record and one file, so the code decides
// whether the stored copy fits.
std::string AssetDownFileRecord::getRecordName(const std::string& url) {
    const UrlNames n = namesOf(url);
    return n.folder + "/" + n.file;
}

// Also makes the folder, even when called for a lookup. If that fails the path is still returned,
// and a later write reports its own error.
std::string AssetDownFileRecord::GetCacheDataSavePath(const std::string& url) {
    const UrlNames n = namesOf(url);
    if (!safeName(n.folder) || !safeName(n.file)) {
        platform::log::errorf("Download cache: '{}' does not end in a safe folder and file name; it is not cached", url);
        return "";
    }
    const fs::path folder = fs::path(platform::AppFolders::persistentDataPath()) / n.folder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) platform::log::errorf("Download cache: cannot create {}: {}", folder.string(), ec.message());
    return (folder / n.file).string();
}

bool AssetDownFileRecord::HasCache(const std::string& url, const std::string& code) {
    std::lock_guard lock(m_objLock);
    const std::string path = GetCacheDataSavePath(url);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    const std::string name = getRecordName(url);
    for (auto it = m_lstCacheData.begin(); it != m_lstCacheData.end(); ++it) {
        if (it->m_strName != name) continue;
        if (it->m_strCode == code) return true;
        // Same name but another code: record and file go together. The erase makes the iterator
        // invalid, so the method returns without stepping on.
        m_lstCacheData.erase(it);
        fs::remove(path, ec);
        writeRecords();
        return false;
    }
    return false;
}

// Only appends, so HasCache has to run first to take out an older record of the same name.
void AssetDownFileRecord::SaveCacheData(const std::string& url, const std::string& code) {
    std::lock_guard lock(m_objLock);
    m_lstCacheData.push_back(RecordData{code, getRecordName(url)});
    writeRecords();
}

void AssetDownFileRecord::readRecords() {
    const std::string path = RecordFilePath();
    const platform::FileIo::Read file = platform::FileIo::readWhole(path, kMaxRecordFileBytes);
    if (file.missing) return;
    // Parsing without exceptions gives a discarded value on bad JSON, and an unreadable file gives
    // null; neither is an array, so both end in the damaged branch.
    const auto doc = file.bytes ? nlohmann::json::parse(*file.bytes, nullptr, false) : nlohmann::json();
    bool ok = doc.is_array();
    if (ok) {
        for (const auto& r : doc) {
            if (!r.is_object() || !r.contains("m_strCode") || !r.contains("m_strName") || !r["m_strCode"].is_string() ||
                !r["m_strName"].is_string()) {
                ok = false;
                break;
            }
            m_lstCacheData.push_back(RecordData{r["m_strCode"].get<std::string>(), r["m_strName"].get<std::string>()});
        }
    }
    if (!ok) {
        // Kept aside for inspection; every cached bundle is simply fetched again.
        m_lstCacheData.clear();
        std::error_code ec;
        fs::rename(path, path + ".bad", ec);
        platform::log::errorf("Download cache record {} is damaged; moved to {}.bad and the cache starts empty", path, path);
    }
}

void AssetDownFileRecord::writeRecords() {
    // Starts as an array so that an empty list is written as "[]"; null would count as damaged on
    // the next start.
    nlohmann::json doc = nlohmann::json::array();
    for (const auto& r : m_lstCacheData) doc.push_back({{"m_strCode", r.m_strCode}, {"m_strName", r.m_strName}});
    const std::string path = RecordFilePath();
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (const std::string error = platform::FileIo::writeAtomic(path, doc.dump()); !error.empty())
        platform::log::errorf("Download cache record {} cannot be written ({}); the earlier record is kept", path, error);
}

}  // namespace Engine
