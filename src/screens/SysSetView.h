#pragma once
// The settings popup: two switches, sound and vibration, each an icon that shows its state.
// Every switch is written to the player record and saved at once. While the popup is shown the
// main camera draws only the UI layer.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
}

namespace gyro {

class SysSetView : public platform::ComponentOf<SysSetView> {
public:
    // The layer the UI lives on; the camera keeps only it while the popup is up.
    static constexpr int kUiLayer = 5;

    static constexpr const char* kSoundOn = "Texture/Ui/menu/sound_icon_1";
    static constexpr const char* kSoundOff = "Texture/Ui/menu/sound_icon_2";
    static constexpr const char* kShockOn = "Texture/Ui/menu/shock_icon_1";
    static constexpr const char* kShockOff = "Texture/Ui/menu/shock_icon_2";

    platform::Ref<platform::Image> m_soundSp;
    platform::Ref<platform::Image> m_yaoSp;

    void clickSound();
    void clickYao();
    void clickBack();

    // Reads the record once, on the first showing.
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onCloned(const platform::CloneMap& map) override;

private:
    void showSound(bool on);
    void showYao(bool on);
};

}  // namespace gyro
