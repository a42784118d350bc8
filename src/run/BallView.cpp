/*
 * Turns the ball's trigger contacts into run results by the tag of the object touched, and keeps a
 * coin label up to date. Enter, stay and exit all lead to onColl, so the branches that must act
 * once switch off the collider or the object before they change the game. CoinView instead listens
 * for an event between its start and its destruction.
 */
#include "run/BallView.h"

#include <string>

#include "frame/EventsMgr.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/input/Vibration.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/ui/Text.h"
#include "progress/UserInfo.h"
#include "run/CoinFlight.h"
#include "run/GameManager.h"
#include "run/RunEvents.h"
#include "services/Accessibility.h"
#include "services/AndroidControl.h"
#include "services/AudioManager.h"

namespace gyro {

// The vibration's controller and the slot of its host are both made on first use: here, rather
// than at the first gem or gap, so that no contact of the run allocates.
void BallView::start() {
    AndroidControl::Instance();
    AndroidControl::host();
}

void BallView::onColl(platform::Collider& other) {
    (void)m_isTrigger;
    GameManager& gm = GameManager::Instance();
    platform::GameObject& obj = other.gameObject();
    const std::string& tag = obj.tag();
    // Reduced motion asks the device for no vibration at all, whatever the record's switch says.
    const bool vibrate = gm.m_UserInfo && gm.m_UserInfo->YaoState && !Accessibility::reducedMotion();
    if (tag == "Trap") {
        // Leaves the obstacle's collider enabled, so a later report of the same contact can still
        // end the run once m_isWudi is cleared.
        if (gm.m_isWudi) return;
        if (vibrate) platform::Vibration::vibrate();
        if (auto* mc = obj.getComponent<platform::MeshCollider>()) mc->setEnabled(false);
        gm.endGame(false);
        AudioManager::PlayEffectAudio("ButtonTAp", false, false);
    } else if (tag == "End") {
        if (auto* bc = obj.getComponent<platform::BoxCollider>()) bc->setEnabled(false);
        Engine::EventsMgr::Instance().TriggerEvent(kEventTunnelEfShow);
        gm.endGame(true);
        AudioManager::PlayEffectAudio("rewarded", false, false);
        // Index of the last mission entry: 4 for five entries, -1 for none.
        gm.m_passMissionInd = static_cast<std::int32_t>(gm.m_missionDatas.size()) - 1;
        gm.addPoin(0);
    } else if (tag == "Point") {
        if (auto* bc = obj.getComponent<platform::BoxCollider>()) bc->setEnabled(false);
        gm.addPoin(1);
        // A gap vibrates only when m_gameTp is not 0, whereas a gem below does so whatever its
        // value.
        if (gm.m_gameTp != 0 && vibrate) AndroidControl::Instance().PlayShock();
    } else if (tag == "Score") {
        // Deactivating the whole object hides the gem as well as ending its contacts. Listeners to
        // the event below receive it already inactive.
        obj.setActive(false);
        Engine::EventsMgr::Instance().TriggerEvent(CoinFlight::kEventKey, platform::Ref<platform::GameObject>(&obj));
        gm.addScore(1);
        if (vibrate) AndroidControl::Instance().PlayShock();
    } else {
        platform::log::errorf("The ball touched \"{}\" tagged \"{}\", which it does not react to", obj.name(), tag);
    }
}

// Exchanges the label reference copied from the original for its counterpart in the clone.
void CoinView::onCloned(const platform::CloneMap& map) { m_Txt = map.remap(m_Txt); }

void CoinView::start() {
    // Fills the label at once, since the event reports only later changes.
    Reflush({});
    Engine::EventsMgr::Instance().AttachEvent(kEventCoinReflush, Engine::CommonEvent(this, &CoinView::Reflush));
}

void CoinView::onDestroy() {
    // Has to name the same object and method as start() did; a subscription left behind would call
    // into a destroyed component.
    Engine::EventsMgr::Instance().DetachEvent(kEventCoinReflush, Engine::CommonEvent(this, &CoinView::Reflush));
}

void CoinView::Reflush(const std::any&) {
    GameManager& gm = GameManager::Instance();
    // Shows 0 while there is no player record.
    if (platform::Text* t = m_Txt.get()) t->setText(std::to_string(gm.m_UserInfo ? gm.m_UserInfo->Gold : 0));
}

}  // namespace gyro
