#pragma once
// The run scene built for real in a fresh world, with a fresh player record and a host that
// records the adverts asked for and answers only when told. Used by the end-panel tests.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "progress/AchieveManager.h"
#include "progress/SaveDataManager.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "scenes/RunScene.h"
#include "services/AndroidControl.h"
#include "services/AndroidHost.h"
#include "services/AudioObject.h"
#include "support/Process.h"
#include "support/TestWorld.h"

namespace testing_support {

class RecordingHost : public gyro::AndroidHost {
public:
    explicit RecordingHost(std::vector<std::string>& slots) : m_slots(slots) {}
    void showMyAd(const std::string& slotId) override { m_slots.push_back(slotId); }
    void doback() override {}
    void StartShock(const std::vector<std::int64_t>&, std::int32_t) override {}

private:
    std::vector<std::string>& m_slots;
};

class RunPanelsFixture : public TestWorld {
protected:
    RunPanelsFixture() {
        platform::Prefs::open(m_dir.path());
        gyro::SaveDataManager::Depose();
        gyro::GameManager::Depose();
        gyro::AndroidControl::Depose();
        gyro::AndroidControl::setHost(std::make_unique<RecordingHost>(adverts));
        world.registerScene(gyro::kRunScene, [](platform::World& w) { gyro::buildRunScene(w); });
        world.registerScene(gyro::kMainMenuScene, [](platform::World& w) { w.createObject("MenuMarker"); });
    }
    ~RunPanelsFixture() override {
        gyro::AndroidControl::setHost(nullptr);
        gyro::AndroidControl::Depose();
        gyro::GameManager::Depose();
        gyro::SaveDataManager::Depose();
        platform::Prefs::close();
    }

    gyro::GameManager& gm() { return gyro::GameManager::Instance(); }
    gyro::UserInfo& user() { return *gm().m_UserInfo; }
    std::int64_t counter(int kind) { return user().AchieveInfos.at(static_cast<std::size_t>(kind)); }

    // Starts a run of type tp in the run scene, then loses it as an obstacle contact does.
    void startRun(int tp) {
        gm().initGame(tp);
        frames(2);
        if (!gm().m_isGameStart) gm().startGame(tp);  // a challenge waits for the first touch
    }
    void loseRun(int points = 0, int coins = 0) {
        gm().m_gamePoints += points;
        gm().m_gameScore += coins;
        gm().endGame(false);
    }

    // The advert host answers the request in flight.
    void answerAdvert(bool completed) {
        if (completed)
            gyro::AndroidControl::Instance().CompleteCallback();
        else
            gyro::AndroidControl::Instance().ErrorCallback();
    }
    // Without a host every advert completes at once, as on the desktop.
    void noHost() { gyro::AndroidControl::setHost(nullptr); }

    platform::GameObject& object(const std::string& name) {
        platform::GameObject* o = world.find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // The panels keep their content in their safe area.
    platform::GameObject& child(const std::string& parent, const std::string& name) {
        platform::Transform* t = object(parent).transform().find("SafeArea/" + name);
        if (!t) throw std::runtime_error("no object " + parent + "/" + name);
        return t->gameObject();
    }
    std::string text(const std::string& name) { return object(name).getComponent<platform::Text>()->text(); }
    bool active(const std::string& name) { return object(name).activeInHierarchy(); }

    // A sound effect of that name is playing.
    bool playing(const std::string& sound) {
        bool found = false;
        world.forEachObject([&](platform::GameObject& o) {
            if (o.name() != sound) return;
            if (auto* a = o.getComponent<Engine::AudioObject>(); a && a->IsPlaying()) found = true;
        });
        return found;
    }

    // The scene is switched at the start of the next frame.
    bool switchedToMenu() { return world.pendingScene() == gyro::kMainMenuScene || world.activeScene() == gyro::kMainMenuScene; }

    std::vector<std::string> adverts;

private:
    TempDir m_dir;
};

}  // namespace testing_support
