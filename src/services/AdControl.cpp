/*
 * Forwards advert requests to AndroidControl and keeps a loaded and a showing flag in a state
 * object made by Init. A request neither reads nor changes the flags.
 */
#include "services/AdControl.h"

#include "platform/log/Log.h"

namespace gyro {

void AdControl::ShowAd(const std::string& id, AndroidControl::Callback succ, AndroidControl::Callback fail) {
    AndroidControl::Instance().CallAndroidFunc("showMyAd", id, std::move(succ), std::move(fail));
}

void AdControl::Init() {
    // A second run would replace m_AdInfo with a fresh object and lose the showing flag.
    if (m_IsInit) return;
    m_IsInit = true;
    m_AdInfo = std::make_unique<AdModels>();
    m_AdInfo->IsLoad(true);
}

// Null until Init has run; the setters test the result and pass their own name for the warning.
AdModels* AdControl::state(const char* caller) {
    if (!m_AdInfo) platform::log::warnf("AdControl.{} before Init: ignored", caller);
    return m_AdInfo.get();
}

void AdControl::InitAdSDK() {
    if (AdModels* s = state("InitAdSDK")) {
        s->IsLoad(true);
        m_IsAdInit = true;
    }
}

void AdControl::setAdIsLoad(bool isLoad) {
    if (AdModels* s = state("setAdIsLoad")) s->IsLoad(isLoad);
}

// Tests the pointer itself rather than calling state, so reading before Init logs nothing.
bool AdControl::getAdIsLoad() const { return m_AdInfo && m_AdInfo->IsLoad(); }

void AdControl::setAdIsShow(bool isShow) {
    if (AdModels* s = state("setAdIsShow")) s->IsShow(isShow);
}

bool AdControl::getAdIsShow() const { return m_AdInfo && m_AdInfo->IsShow(); }

}  // namespace gyro
