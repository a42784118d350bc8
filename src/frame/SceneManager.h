#pragma once

#include <string>

#include "frame/Singleton.h"

namespace gyro {

// The scene names the game switches between. The start scene holds the loading screen.
inline constexpr const char* kStartScene = "StartView";
inline constexpr const char* kMainMenuScene = "MainMenuView";
inline constexpr const char* kRunScene = "MainView";

class SceneManager : public Util::Singleton<SceneManager> {
public:
    int SceneTag() const { return m_SceneTag; }

    // Requests the switch; it takes effect at the start of a later frame, the caller keeps
    // running until then. Returns false (and logs) when no such scene is registered.
    bool LoadSceneAsync(const std::string& sceneName);

protected:
    void Init() override { m_SceneTag = 0; }

private:
    int m_SceneTag = -1;
};

}  // namespace gyro
