#pragma once
// Advert requests: a slot id and two callbacks become a "showMyAd" call on the host.

#include <memory>
#include <string>

#include "frame/Singleton.h"
#include "services/AdModels.h"
#include "services/AndroidControl.h"

namespace gyro {

class AdControl : public ControlsBase<AdControl> {
public:
    // Needs no Init: the request goes straight to AndroidControl.
    void ShowAd(const std::string& id, AndroidControl::Callback succ, AndroidControl::Callback fail);

    // The first call creates the advert state with IsLoad true; later calls do nothing.
    void Init();
    void InitAdSDK();
    // Before Init there is no advert state: setters are ignored (with a warning), getters
    // read false.
    void setAdIsLoad(bool isLoad);
    bool getAdIsLoad() const;
    void setAdIsShow(bool isShow);
    bool getAdIsShow() const;

    std::unique_ptr<AdModels> m_AdInfo;
    bool m_IsInit = false;
    bool m_IsAdInit = false;

private:
    AdModels* state(const char* caller);
};

}  // namespace gyro
