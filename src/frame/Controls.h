#pragma once
// Small controllers of the application frame.

#include <memory>
#include <string>

#include "frame/Singleton.h"

namespace platform {
class GameObject;
}

namespace gyro {

class ControlManager : public Util::Singleton<ControlManager> {};

class ButtonControl : public ControlsBase<ButtonControl> {
public:
    void Init() {}
    void Start() {}
    void Update() {}
    // Writes the name of the button's object to the log.
    void bindSound(const platform::GameObject& btn);
};

// The framework's account record.
struct UserBaseModels {
    std::string userId;
    long long gold = 0;
    long long diamonds = 0;
    bool soundOn = true;
    int level = 0;
    long long experience = 0;
    int weaponIndex = 0;
};

class UserBaseInfoControl : public ControlsBase<UserBaseInfoControl> {
public:
    // Creates the empty record the first time; later calls do nothing.
    void Init();
    void InitEventListener() {}
    void RemoveEventListener() {}

    std::unique_ptr<UserBaseModels> m_UserBase;
    bool m_IsInit = false;
};

}  // namespace gyro
