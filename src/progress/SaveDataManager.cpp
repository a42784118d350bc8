/*
 * Carries the player record between memory and the preference store as JSON text. ReadData passes
 * the stored text through parseDocument and replaces the live record only when a whole document
 * comes out. SaveDate writes whatever the live record holds at that moment, under the same key
 * ReadData reads from.
 */
#include "progress/SaveDataManager.h"

#include "platform/log/Log.h"
#include "progress/LocalDataDefine.h"
#include "progress/LocalDataManager.h"

namespace gyro {

void SaveDataManager::Init() {
    m_Data = Data{};
    m_hasRead = false;
}

SaveDataManager::Parsed SaveDataManager::parseDocument(std::string_view text, Data& out, std::string& reason) {
    if (text.empty()) return Parsed::NoDocument;
    const platform::json::Json doc = platform::json::Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        reason = "not valid JSON";
        return Parsed::Unreadable;
    }
    if (doc.is_object() && doc.empty()) return Parsed::NoDocument;
    if (!doc.is_object() || !doc.contains("UserData")) {
        reason = "no \"UserData\" object";
        return Parsed::Unreadable;
    }
    Data parsed;
    if (!platform::json::fromJson(doc, parsed, reason)) return Parsed::Unreadable;
    // Assigned only once everything has converted, so the caller's data is untouched on failure.
    out = std::move(parsed);
    return Parsed::Document;
}

std::string SaveDataManager::serialise(const Data& data) { return platform::json::write(data); }

bool SaveDataManager::ReadData() {
    // Set whatever the outcome: it records that the store was consulted, so a new player without a
    // document also counts as read.
    m_hasRead = true;
    const std::string text = LocalDataManager::Instance().getStringValue(LocalDataDefine::LOCAL_KEY_USER_SAVEDATA, "");
    Data parsed;
    std::string reason;
    switch (parseDocument(text, parsed, reason)) {
        case Parsed::NoDocument: return false;
        case Parsed::Unreadable:
            platform::log::warnf(
                "The stored player record cannot be read ({}); playing on the current record, the stored text is kept "
                "under \"{}\"",
                reason, LocalDataDefine::LOCAL_KEY_USER_SAVEDATA_UNREADABLE);
            // Copied now, because the next SaveDate overwrites the key this text came from.
            keepUnreadable(text);
            return false;
        case Parsed::Document: break;
    }
    // References to the record survive this, but pointers and iterators into its arrays do not.
    m_Data = std::move(parsed);
    return true;
}

void SaveDataManager::keepUnreadable(const std::string& text) {
    LocalDataManager& store = LocalDataManager::Instance();
    const std::string base = LocalDataDefine::LOCAL_KEY_USER_SAVEDATA_UNREADABLE;
    std::string key = base;
    // An earlier unreadable text under the key is kept as well; the same text is kept once.
    for (int n = 2; store.hasKey(key); ++n) {
        if (store.getStringValue(key, "") == text) return;
        // With two different texts already kept, the keys tried are the base, base.2 and then
        // base.3, which is free.
        key = base + "." + std::to_string(n);
    }
    store.setStringValue(key, text);
}

bool SaveDataManager::SaveDate() {
    return LocalDataManager::Instance().setStringValue(LocalDataDefine::LOCAL_KEY_USER_SAVEDATA, serialise(m_Data));
}

}  // namespace gyro
