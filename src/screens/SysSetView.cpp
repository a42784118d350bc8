/*
 * Keeps the popup's icons, tabs and value texts in step with two sources: the player record for
 * sound and vibration, and SettingsService for the paged settings. The two switches change the
 * record, save and redraw their own icon directly. A settings row only asks the service for a
 * change, and its text follows when the change event reaches onSettingsChanged. start draws
 * everything and subscribes to that event; onDestroy ends the subscription.
 */
#include "screens/SysSetView.h"

#include <memory>

#include "frame/EventsMgr.h"
#include "frame/ResourcesLoad.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "screens/ViewSupport.h"
#include "screens/SettingRows.h"
#include "services/AudioManager.h"
#include "services/SettingsService.h"

namespace gyro {
namespace {

// Needs a loaded record; the pointer is not checked.
UserInfo& record() { return *GameManager::Instance().m_UserInfo; }

}  // namespace

void SysSetView::start() {
    showSound(record().SoundState);
    showYao(record().YaoState);
    // Run once here so that the pages other than the first shown are hidden and the tabs take
    // their colours.
    clickPage(m_shownPage);
    showValues();
    Engine::EventsMgr::Instance().AttachEvent(SettingsService::kChangedEvent,
                                              Engine::CommonEvent(this, &SysSetView::onSettingsChanged));
    m_listening = true;
}

void SysSetView::onDestroy() {
    // A popup destroyed before start ran has never subscribed, so there is nothing to detach.
    // Otherwise the same object and method must be given as in start, and the event would keep
    // pointing at a dead view without this.
    if (m_listening)
        Engine::EventsMgr::Instance().DetachEvent(SettingsService::kChangedEvent,
                                                  Engine::CommonEvent(this, &SysSetView::onSettingsChanged));
}

void SysSetView::clickPage(int index) {
    if (index < 0 || index >= static_cast<int>(m_pages.size())) return;
    m_shownPage = index;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const bool shown = static_cast<int>(i) == index;
        if (platform::GameObject* page = m_pages[i].page.get()) page->setActive(shown);
        if (platform::Image* tab = m_pages[i].tab.get()) tab->setColor(shown ? kTabOn : kTabOff);
    }
}

void SysSetView::stepSetting(const std::string& key, int direction) {
    const SettingRow* row = findSettingRow(key);
    if (!row) {
        platform::log::warnf("SysSetView: no setting '{}'", key);
        return;
    }
    // The rows follow through the change event.
    SettingsService::Instance().change([&](GameSettings& s) { row->step(s, direction); });
}

void SysSetView::showValues() {
    const GameSettings& settings = SettingsService::Instance().current();
    for (const Value& v : m_values) {
        const SettingRow* row = findSettingRow(v.key);
        // A value whose key matches no row, or whose text is gone, is skipped and the others are
        // still refreshed.
        if (platform::Text* text = v.text.get(); text && row) text->setText(row->show(settings));
    }
}

// The event's data is ignored: all values are read again from the service, so one change may alter
// several rows.
void SysSetView::onSettingsChanged(const std::any&) { showValues(); }

void SysSetView::showSound(bool on) {
    if (platform::Image* img = m_soundSp.get()) img->setSprite(loadPicture(on ? kSoundOn : kSoundOff, "SysSetView:"));
}

void SysSetView::showYao(bool on) {
    if (platform::Image* img = m_yaoSp.get()) {
        img->setSprite(loadPicture(on ? kShockOn : kShockOff, "SysSetView:"));
        // Fits the image to the picture just set, as the on and off pictures need not be the same
        // size.
        img->setNativeSize();
    }
}

// When switching on, the audio stop is lifted first; when switching off, it is set last. In both
// cases the record changes before OnPause, so that the new state is the one saved.
void SysSetView::clickSound() {
    UserInfo& user = record();
    if (!user.SoundState) {
        AudioManager::m_isStop = false;
        user.SoundState = true;
        GameManager::Instance().OnPause();
        showSound(true);
    } else {
        user.SoundState = false;
        GameManager::Instance().OnPause();
        showSound(false);
        AudioManager::m_isStop = true;
    }
}

void SysSetView::clickYao() {
    UserInfo& user = record();
    user.YaoState = !user.YaoState;
    GameManager::Instance().OnPause();
    showYao(user.YaoState);
}

void SysSetView::clickBack() {
    gameObject().setActive(false);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

void SysSetView::onEnable() {
    // The mask has one bit per layer: 1 << 5 is 32, which leaves layer 5 alone visible.
    if (platform::Camera* cam = platform::Camera::main()) cam->cullingMask = 1u << kUiLayer;
}

void SysSetView::onDisable() {
    // Sets all 32 layer bits; the mask from before the popup is not remembered.
    if (platform::Camera* cam = platform::Camera::main()) cam->cullingMask = 0xFFFFFFFFu;
}

void SysSetView::onCloned(const platform::CloneMap& map) {
    m_soundSp = map.remap(m_soundSp);
    m_yaoSp = map.remap(m_yaoSp);
    for (Page& p : m_pages) {
        p.page = map.remap(p.page);
        p.tab = map.remap(p.tab);
    }
    for (Value& v : m_values) v.text = map.remap(v.text);
}

}  // namespace gyro
