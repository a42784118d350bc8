#pragma once
// Keys of the preference store.

namespace gyro {

struct LocalDataDefine {
    // The player record's JSON document.
    static constexpr const char* LOCAL_KEY_USER_SAVEDATA = "SaveData";
    // Declared for the host's use; the game neither reads nor writes it.
    static constexpr const char* LOCAL_KEY_USER_ISFIRSTPLAY = "IsFirstPlay";
    // A stored record that could not be read is kept here (a number is added when taken),
    // so that the next save cannot destroy it.
    static constexpr const char* LOCAL_KEY_USER_SAVEDATA_UNREADABLE = "SaveData.unreadable";
};

}  // namespace gyro
