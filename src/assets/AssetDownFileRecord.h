#pragma once
// The download cache: one file per downloaded bundle in the persistent data folder, and the
// record file "_Cachedata.txt" that names the version code of each. Cache paths come from
// URLs, so a URL whose folder or file name could leave the persistent folder ("..", ".",
// empty parts) gets no cache path at all.

#include <mutex>
#include <string>
#include <vector>

#include "frame/Singleton.h"

namespace Engine {

class AssetDownFileRecord : public Util::Singleton<AssetDownFileRecord> {
public:
    struct RecordData {
        std::string m_strCode;
        std::string m_strName;
    };

    AssetDownFileRecord();

    bool HasCache(const std::string& url, const std::string& code);
    void SaveCacheData(const std::string& url, const std::string& code);
    // Empty (with a logged error) when the URL's names are not safe file names.
    std::string GetCacheDataSavePath(const std::string& url);
    static std::string getRecordName(const std::string& url);
    static std::string RecordFilePath();

    std::vector<RecordData> m_lstCacheData;
    std::mutex m_objLock;

private:
    void readRecords();
    void writeRecords();
};

}  // namespace Engine
