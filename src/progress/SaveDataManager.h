#pragma once
// Owns the one live player record, restores it from the preference store and writes it back
// as a JSON document under "SaveData".

#include <string>
#include <string_view>
#include <tuple>

#include "frame/Singleton.h"
#include "platform/json/JsonFields.h"
#include "progress/UserInfo.h"

namespace gyro {

class SaveDataManager : public Util::Singleton<SaveDataManager> {
public:
    // The save document's one top-level key.
    class Data {
    public:
        UserInfo UserData;

        bool operator==(const Data&) const = default;
        static constexpr auto jsonFields() { return std::make_tuple(platform::json::field("UserData", &Data::UserData)); }
    };

    enum class Parsed { NoDocument, Document, Unreadable };

    // Reads a stored text. An empty text or an empty object is no document. Anything that
    // is not an object with a "UserData" object of the record's form is unreadable (reason
    // says why). Keys the document lacks keep the new-player values, short arrays are padded
    // with them, longer ones are kept whole.
    static Parsed parseDocument(std::string_view text, Data& out, std::string& reason);
    // The document SaveDate stores: compact, the record's keys in order, every array whole.
    static std::string serialise(const Data& data);

    // Replaces the live record's content with the stored document; false when none is stored
    // or it cannot be read. An unreadable text is logged, the current record stays, and the
    // text is copied under LOCAL_KEY_USER_SAVEDATA_UNREADABLE before any save can replace it.
    // The record object itself stays the same, so references to it remain valid.
    bool ReadData();
    // Stores the document under "SaveData"; false (and a logged error) when the write failed.
    bool SaveDate();
    UserInfo& getUserInfo() { return m_Data.UserData; }
    // Whether ReadData has run: until then the live record is not the player's stored one,
    // and saving it would replace the stored record with a new player's.
    bool HasRead() const { return m_hasRead; }

    Data m_Data;

protected:
    void Init() override;

private:
    static void keepUnreadable(const std::string& text);

    bool m_hasRead = false;
};

}  // namespace gyro
