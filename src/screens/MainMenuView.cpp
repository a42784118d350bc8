/*
 * Sets up the menu scene and answers its keys and buttons. start builds the tube, applies the
 * player's ball and tunnel and sets the finger and the bars moving. update turns Back into closing
 * the topmost popup and Confirm into starting a run; both rely on openPopups, which works out the
 * open popups afresh on each call instead of keeping a stack. The static m_showPage carries the
 * wish to reopen the challenge list from one visit of the scene to the next.
 */
#include "screens/MainMenuView.h"

#include <string>

#include <glm/glm.hpp>

#include "frame/LocalizedText.h"
#include "frame/ResourcesLoad.h"
#include "levels/AppConst.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Prefab.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "progress/UserInfo.h"
#include "run/BallModel.h"
#include "run/GameManager.h"
#include "run/RunPaths.h"
#include "run/TunnelView.h"
#include "screens/HelpView.h"
#include "screens/KeyBindingsView.h"
#include "screens/ShopView.h"
#include "screens/ViewSupport.h"
#include "services/AndroidControl.h"
#include "services/AudioManager.h"

namespace gyro {
namespace {

// Numbers 10 to 19 and 20 to 29 have templates of their own; any other number, negative or 30 and
// up, falls back to Tunnel_0. start asks for 0 to 9, so its tube is made of Tunnel_0 throughout.
const char* segmentPath(std::int32_t tp) {
    if (tp >= 10 && tp <= 19) return "Prefab/Game/Tunnel_10";
    if (tp >= 20 && tp <= 29) return "Prefab/Game/Tunnel_20";
    return "Prefab/Game/Tunnel_0";
}

}  // namespace

void MainMenuView::showUiLayerOnly(bool only) {
    // The mask has one bit per layer: 1 << 5 keeps layer 5 alone, and all 32 bits set draws every
    // layer.
    if (platform::Camera* cam = platform::Camera::main()) cam->cullingMask = only ? (1u << kUiLayer) : 0xFFFFFFFFu;
}

void MainMenuView::onCloned(const platform::CloneMap& map) {
    // The list holds the addresses of the members, so the assignment changes the members
    // themselves.
    for (auto* ref : {&m_finger, &m_ballBgObj, &m_ballObjRoot, &m_ballObj, &m_ballRunEf, &m_sysSetView, &m_shopView,
                      &m_missonView, &m_statisticsView, &m_topBg, &m_downBg, &m_trapRoot})
        *ref = map.remap(*ref);
    m_bestTxt = map.remap(m_bestTxt);
    for (auto& t : m_tunnels) t = map.remap(t);
}

void MainMenuView::onEnable() { GameManager::Instance(); }

void MainMenuView::start() {
    if (auto hidden = ResourcesLoad::Load<platform::Prefab>("Prefab/Game/Tunnel_-1"))
        platform::instantiate(hidden->root())->setActive(false);
    // Ten segments, 20 units apart from the starting -20: with every template found they lie at z
    // -20, 0, 20 and so on up to 160.
    for (std::int32_t tp = 0; tp < 10; ++tp) addTunnel(tp);

    UserInfo& user = *GameManager::Instance().m_UserInfo;
    user.m_RandBallInd = 0;
    user.m_RandTunnlInd = 0;
    changeTunnel(user.TunnelInd());
    changeBallObj(user.BallInd());
    if (platform::Text* best = m_bestTxt.get()) LocalizedText::show(*best, "best.score", {{"score", user.BestScore}});

    if (platform::GameObject* finger = m_finger.get()) {
        using platform::tween::Ease;
        // One second to x 200 and one to -200, so a full round takes two seconds.
        platform::tween::sequence(*finger)
            .append(platform::tween::moveLocalX(finger->transform(), 200.0f, 1.0f).ease(Ease::Linear))
            .append(platform::tween::moveLocalX(finger->transform(), -200.0f, 1.0f).ease(Ease::Linear))
            .loops(platform::tween::kForever);
    }
    if (platform::GameObject* top = m_topBg.get()) {
        // The scene's own position is read first and used as the end point: the bar jumps 300 up
        // and slides back down to it. The lower bar below does the same from 300 underneath.
        const glm::vec3 home = top->transform().localPosition();
        top->transform().setLocalPosition(home + glm::vec3(0, 300, 0));
        platform::tween::moveLocalY(top->transform(), home.y, 0.3f);
    }
    if (platform::GameObject* down = m_downBg.get()) {
        const glm::vec3 home = down->transform().localPosition();
        down->transform().setLocalPosition(home - glm::vec3(0, 300, 0));
        platform::tween::moveLocalY(down->transform(), home.y, 0.3f);
    }
    trailColour();
    if (m_showPage == 1) clickMisson();
    AudioManager::m_isStop = !user.SoundState;
}

void MainMenuView::update() {
    const platform::Input& in = platform::Input::current();
    if (in.actionPressed(platform::Action::Back)) closeTopmost();
    // Return starts an endless run, unless it pressed a focused button or a popup is open.
    if (in.actionPressed(platform::Action::Confirm) && !platform::FocusNavigation::current().confirmTaken() && !anyPopupOpen() &&
        !m_starting)
        clickStartGame();
}

namespace {
// The popup round the help page (the page itself when it stands alone).
platform::GameObject* helpPanel(HelpView& help) {
    // Has to pick the same object that HelpView::ClickBack destroys, because closeTopmost compares
    // the front popup with it.
    platform::Transform* parent = help.transform().parent();
    return parent ? &parent->gameObject() : &help.gameObject();
}
}  // namespace

std::vector<platform::GameObject*> MainMenuView::openPopups() const {
    // Topmost first: the shop's details lie over the shop, the help panel, the key bindings
    // page and the statistics over the settings, and the settings over the shop and the list.
    std::vector<platform::GameObject*> order;
    // The two detail views hang on the shop's component, so without a shop object or that
    // component they are simply left out.
    if (const platform::GameObject* shopObj = m_shopView.get())
        if (const auto* shop = shopObj->getComponent<ShopView>())
            for (const auto& detail : {shop->m_ballInfoView, shop->m_skinInfoView}) order.push_back(detail.get());
    if (HelpView* help = HelpView::Instance()) order.push_back(helpPanel(*help));
    if (KeyBindingsView* keys = KeyBindingsView::Instance()) order.push_back(&keys->gameObject());
    order.push_back(m_statisticsView.get());
    for (const auto& popup : {m_sysSetView, m_shopView, m_missonView}) order.push_back(popup.get());
    // The candidates were added unchecked; missing and hidden ones go here, and the order of the
    // rest is kept. Testing the hierarchy also drops a popup whose own flag is on but whose parent
    // is hidden.
    std::erase_if(order, [](platform::GameObject* o) { return !o || !o->activeInHierarchy(); });
    return order;
}

bool MainMenuView::anyPopupOpen() const { return !openPopups().empty(); }

void MainMenuView::closeTopmost() {
    // One press closes one thing; with nothing open the key goes to the host.
    const std::vector<platform::GameObject*> open = openPopups();
    if (!open.empty()) {
        // The help panel goes its own way (it frees itself); the others are hidden.
        HelpView* help = HelpView::Instance();
        if (help && open.front() == helpPanel(*help))
            help->ClickBack();
        else
            open.front()->setActive(false);
        return;
    }
    // The callbacks are empty because the menu does nothing with the host's answer.
    AndroidControl::Instance().CallAndroidFunc(
        "doback", "", [] {}, [] {}, [] {});
}

void MainMenuView::onDisable() { GameManager::Instance().OnPause(); }

void MainMenuView::addTunnel(std::int32_t tp) {
    auto templ = ResourcesLoad::Load<platform::Prefab>(segmentPath(tp));
    // A missing template leaves m_tunnelStartZ alone, so the next segment takes this place and no
    // gap opens in the tube.
    if (!templ) {
        platform::log::errorf("No segment template '{}' for the menu's tube", segmentPath(tp));
        return;
    }
    platform::GameObject* root = m_trapRoot.get();
    platform::GameObject* seg = platform::instantiate(templ->root(), root ? &root->transform() : nullptr);
    m_tunnels.emplace_back(seg);
    seg->transform().setLocalScale(glm::vec3(1.0f));
    seg->transform().setLocalPosition({0.0f, 0.0f, static_cast<float>(m_tunnelStartZ)});
    m_tunnelStartZ += 20;
}

void MainMenuView::changeTunnel(std::int32_t ind) {
    if (ind < 0 || static_cast<std::size_t>(ind) >= AppConst::m_bgColors.size()) {
        platform::log::warnf("No background colour for tube skin {}; the menu keeps its colour", ind);
        return;
    }
    if (platform::Camera* cam = platform::Camera::main())
        cam->backgroundColor = AppConst::m_bgColors[static_cast<std::size_t>(ind)];
}

void MainMenuView::changeBallObj(std::int32_t ind) {
    // m_ballInd starts at 0, so asking for ball 0 first leaves m_ballObj as it is. The index is
    // stored before the model is tried, so repeated requests for the same missing ball are warned
    // about once.
    if (ind == m_ballInd) return;
    m_ballInd = ind;
    if (!replaceBallModel(m_ballObj, m_ballObjRoot.get(), ind))
        platform::log::warnf("No ball model {}; the menu shows no ball", ind);
}

void MainMenuView::flushTunnel() {
    // Segments that are gone or carry no TunnelView are passed over. The trail is recoloured in
    // the same call, so one flush brings both up to date.
    for (const auto& seg : m_tunnels)
        if (platform::GameObject* s = seg.get())
            if (auto* tv = s->getComponent<TunnelView>()) tv->Reflush();
    trailColour();
}

void MainMenuView::trailColour() {
    platform::GameObject* ef = m_ballRunEf.get();
    if (!ef) return;
    auto* ps = ef->getComponentInChildren<platform::ParticleSystem>(true);
    const std::int32_t ball = GameManager::Instance().m_UserInfo->BallInd();
    // A ball outside the colour table leaves the particles with the colour they had.
    if (ps && ball >= 0 && static_cast<std::size_t>(ball) < AppConst::m_runEfColors.size())
        ps->startColor = AppConst::m_runEfColors[static_cast<std::size_t>(ball)];
}

void MainMenuView::clickStartGame() {
    // Keeps a second Return from starting another run while the bars are still sliding out.
    m_starting = true;
    platform::GameObject* top = m_topBg.get();
    platform::GameObject* down = m_downBg.get();
    if (top) platform::tween::moveLocalY(top->transform(), top->transform().localPosition().y + 250.0f, 0.3f);
    // The run normally waits for the lower bar's 0.3 s slide to finish; without that bar there is
    // nothing to wait for and it starts at once.
    if (!down) {
        GameManager::Instance().initGame(0);
        return;
    }
    platform::tween::moveLocalY(down->transform(), down->transform().localPosition().y - 250.0f, 0.3f).onComplete([] {
        GameManager::Instance().initGame(0);
    });
}

void MainMenuView::clickShop() {
    setShown(m_shopView, true);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

void MainMenuView::clickSysSet() {
    setShown(m_sysSetView, true);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

void MainMenuView::clickMisson() {
    // Stays 1 until the list's clickBack clears it, which is how start knows to show the list
    // again when the menu is next loaded.
    m_showPage = 1;
    setShown(m_missonView, true);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

}  // namespace gyro
