#pragma once
// The main menu: a short piece of tube with the selected ball and skin, the bars sliding in,
// the finger hint, and the buttons to the run, the shop, the challenge list and the settings
// (popups of the same scene). The back key closes the topmost open popup, one per press,
// else goes to the host; Return starts an endless run.
// Touching the run state on each activation loads the record on the first visit.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace gyro {

class MainMenuView : public platform::ComponentOf<MainMenuView> {
public:
    // The layer popups leave the camera drawing (the UI's own).
    static constexpr int kUiLayer = 5;
    // While a full-screen popup is shown the camera draws the UI layer only; `only` false
    // gives it every layer back. Nothing happens without a main camera.
    static void showUiLayerOnly(bool only);

    platform::Ref<platform::GameObject> m_finger;
    platform::Ref<platform::GameObject> m_ballBgObj;
    platform::Ref<platform::GameObject> m_ballObjRoot;
    std::int32_t m_ballInd = 0;
    platform::Ref<platform::GameObject> m_ballObj;
    platform::Ref<platform::GameObject> m_ballRunEf;
    platform::Ref<platform::GameObject> m_sysSetView;
    platform::Ref<platform::GameObject> m_shopView;
    platform::Ref<platform::GameObject> m_missonView;
    // The statistics page, opened from the settings and lying over them.
    platform::Ref<platform::GameObject> m_statisticsView;
    platform::Ref<platform::GameObject> m_topBg;
    platform::Ref<platform::GameObject> m_downBg;
    // The best endless score, on the top bar.
    platform::Ref<platform::Text> m_bestTxt;
    platform::Ref<platform::GameObject> m_trapRoot;
    std::vector<platform::Ref<platform::GameObject>> m_tunnels;
    std::int32_t m_tunnelStartZ = -20;
    // 1 while the challenge list is to be reopened; outlives the scene.
    static inline std::int32_t m_showPage = 0;

    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onCloned(const platform::CloneMap& map) override;

    void clickStartGame();
    void clickShop();
    void clickSysSet();
    void clickMisson();

    void changeTunnel(std::int32_t ind);
    void changeBallObj(std::int32_t ind);
    void flushTunnel();
    void addTunnel(std::int32_t tp);

private:
    void trailColour();
    // The popups shown now, the one drawn on top first.
    std::vector<platform::GameObject*> openPopups() const;
    bool anyPopupOpen() const;
    void closeTopmost();

    bool m_starting = false;
};

}  // namespace gyro
