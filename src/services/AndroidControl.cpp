#include "services/AndroidControl.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "platform/log/Log.h"
#include "progress/AchieveManager.h"
#include "progress/PlayStats.h"
#include "progress/SaveDataManager.h"
#include "services/AndroidHost.h"

namespace gyro {
namespace {

std::unique_ptr<AndroidHost>& installedHost() {
    static auto* h = new std::unique_ptr<AndroidHost>();  // kept through exit
    return *h;
}

// Runs a copy: the callback may itself make a request, which replaces the stored one.
void run(const AndroidControl::Callback& stored) {
    if (!stored) return;
    AndroidControl::Callback copy = stored;
    copy();
}

constexpr const char* kShowAd = "showMyAd";

}  // namespace

void AndroidControl::setHost(std::unique_ptr<AndroidHost> host) { installedHost() = std::move(host); }
AndroidHost* AndroidControl::host() { return installedHost().get(); }

void AndroidControl::Init() {
    if (!m_IsInit) m_IsInit = true;
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete, Callback error) {
    AdCompleteCallback = std::move(complete);
    AdErrorCallback = std::move(error);
    callHost(funcName, para);
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete, Callback skip,
                                     Callback error) {
    AdCompleteCallback = std::move(complete);
    AdSkipCallback = std::move(skip);
    AdErrorCallback = std::move(error);
    callHost(funcName, para);
}

void AndroidControl::callHost(const std::string& funcName, const std::string& para) {
    AndroidHost* h = host();
    if (!h) {
        // Only an advert request stands for a watched advert; the back key's call completes
        // too, but counting it would unlock the advert ball on every frame the key is held.
        complete(funcName == kShowAd);
        return;
    }
    try {
        if (funcName == kShowAd) {
            h->showMyAd(para);
        } else if (funcName == "doback") {
            h->doback();
        } else {
            // No answer would ever come; answer with an error so the caller goes on.
            platform::log::warnf("AndroidControl: the host has no method \"{}\"", funcName);
            ErrorCallback();
        }
    } catch (const std::exception& e) {
        platform::log::errorf("AndroidControl: host call \"{}\" failed: {}", funcName, e.what());
        ErrorCallback();
    }
}

void AndroidControl::CompleteCallback() { complete(true); }

void AndroidControl::complete(bool countsAsAdvert) {
    platform::log::info("AndroidControl call succ");
    if (!AdCompleteCallback) return;
    if (countsAsAdvert) {
        AchieveManager::Instance().addSeeAd(1);
        PlayStats::Instance().addAdvert();
        // The counter may have unlocked a ball: on disk before anything else can go wrong.
        SaveDataManager::Instance().SaveDate();
        PlayStats::Instance().save();
    }
    run(AdCompleteCallback);
}

void AndroidControl::SkipCallback() {
    platform::log::info("AndroidControl call Fail");
    run(AdSkipCallback);
}

void AndroidControl::ErrorCallback() {
    platform::log::info("AndroidControl call Fail");
    run(AdErrorCallback);
}

void AndroidControl::PlayShock() {
    AndroidHost* h = host();
    if (!h) return;
    try {
        static const std::vector<std::int64_t> kPattern{0, 50};
        h->StartShock(kPattern, -1);
    } catch (const std::exception& e) {
        platform::log::errorf("AndroidControl: host call \"StartShock\" failed: {}", e.what());
    }
}

}  // namespace gyro
