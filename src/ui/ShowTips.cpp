/*
 * Feeds queued tips to one label, turn by turn. AddTips, called directly or through onTipEvent,
 * fills the queue; ChangeTips, run by the repeating timer or by AddTips when no tip is up, takes
 * the front one. Both outcomes of a turn go through showPanel, which keeps m_showing in step with
 * the panel.
 */
#include "ui/ShowTips.h"

#include <any>

#include "frame/EventsMgr.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace gyro {

void ShowTips::start() {
    m_showInfos.clear();
    Engine::EventsMgr::Instance().AttachEvent(kEventKey, Engine::CommonEvent(this, &ShowTips::onTipEvent));
    m_listening = true;
    showPanel(false);
    ChangeTips();
    invokeRepeating("ChangeTips", kTurnSeconds, kTurnSeconds, [this] { ChangeTips(); });
}

void ShowTips::onDestroy() {
    // m_listening is set only in start, so a component destroyed before it started has nothing to
    // detach.
    if (m_listening) Engine::EventsMgr::Instance().DetachEvent(kEventKey, Engine::CommonEvent(this, &ShowTips::onTipEvent));
    m_listening = false;
}

void ShowTips::onTipEvent(const std::any& data) {
    if (const auto* s = std::any_cast<std::string>(&data)) return AddTips(*s);
    // A null C string is turned into an empty one, which AddTips refuses with a warning; a
    // std::string must not be built from null.
    if (const auto* c = std::any_cast<const char*>(&data)) return AddTips(*c ? *c : "");
    platform::log::warn("ShowTips: a tip event without a text is ignored");
}

void ShowTips::AddTips(std::string tip) {
    if (tip.empty()) {
        platform::log::warn("ShowTips: an empty tip is ignored");
        return;
    }
    // With 8 waiting, a ninth pushes out the front one and the queue stays at 8. The tip on screen
    // has already left the queue and does not count.
    if (m_showInfos.size() >= kMaxWaiting) {
        platform::log::warnf("ShowTips: more than {} tips waiting; \"{}\" is dropped", kMaxWaiting, m_showInfos.front());
        m_showInfos.pop_front();
    }
    m_showInfos.push_back(std::move(tip));
    if (!m_showing && started()) {
        ChangeTips();
        // The old timer may be anywhere in its turn: with 1 s left it would take the new tip down
        // after 1 s. Restarting it gives the tip its full 3 s.
        cancelInvoke("ChangeTips");
        invokeRepeating("ChangeTips", kTurnSeconds, kTurnSeconds, [this] { ChangeTips(); });
    }
}

void ShowTips::ChangeTips() {
    if (m_showInfos.empty()) {
        if (m_showing) showPanel(false);
        return;
    }
    if (platform::Text* t = m_showText.get()) t->setText(m_showInfos.front());
    m_showInfos.pop_front();
    showPanel(true);
}

void ShowTips::showPanel(bool on) {
    m_showing = on;
    platform::GameObject* panel = m_panel.get();
    if (!panel)
        if (platform::Text* t = m_showText.get()) panel = &t->gameObject();
    // A panel that is this component's own object is left active; only m_showing changes then.
    if (panel && panel != &gameObject()) panel->setActive(on);
}

void ShowTips::onCloned(const platform::CloneMap& map) {
    m_showText = map.remap(m_showText);
    m_panel = map.remap(m_panel);
}

}  // namespace gyro
