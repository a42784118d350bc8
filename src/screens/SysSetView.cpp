#include "screens/SysSetView.h"

#include <memory>

#include "frame/ResourcesLoad.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "screens/ViewSupport.h"
#include "services/AudioManager.h"

namespace gyro {
namespace {

UserInfo& record() { return *GameManager::Instance().m_UserInfo; }

}  // namespace

void SysSetView::start() {
    showSound(record().SoundState);
    showYao(record().YaoState);
}

void SysSetView::showSound(bool on) {
    if (platform::Image* img = m_soundSp.get()) img->setSprite(loadPicture(on ? kSoundOn : kSoundOff, "SysSetView:"));
}

void SysSetView::showYao(bool on) {
    if (platform::Image* img = m_yaoSp.get()) {
        img->setSprite(loadPicture(on ? kShockOn : kShockOff, "SysSetView:"));
        img->setNativeSize();
    }
}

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
    if (platform::Camera* cam = platform::Camera::main()) cam->cullingMask = 1u << kUiLayer;
}

void SysSetView::onDisable() {
    if (platform::Camera* cam = platform::Camera::main()) cam->cullingMask = 0xFFFFFFFFu;
}

void SysSetView::onCloned(const platform::CloneMap& map) {
    m_soundSp = map.remap(m_soundSp);
    m_yaoSp = map.remap(m_yaoSp);
}

}  // namespace gyro
