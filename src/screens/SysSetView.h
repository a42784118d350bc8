#pragma once
// The settings popup: two switches, sound and vibration, each an icon that shows its state.
// Every switch is written to the player record and saved at once. While the popup is shown the
// main camera draws only the UI layer.
//
// Beside them, the settings of this machine (GameSettings), spread over pages with a tab each:
// every row shows its value and steps it through SettingsService (see SettingRows). The rows
// show the settings as they are, also when something else changed them (F11).

#include <any>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Color.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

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

    // A tab's colour while its page shows, and while another does.
    static constexpr platform::Color kTabOn{0.27f, 0.72f, 1.0f, 1.0f};
    static constexpr platform::Color kTabOff{0.27f, 0.72f, 1.0f, 0.3f};

    // The pages, each with its tab (an image that lights up while its page shows), in order.
    struct Page {
        platform::Ref<platform::GameObject> page;
        platform::Ref<platform::Image> tab;
    };
    std::vector<Page> m_pages;
    // The value text of each settings row, by the setting's key.
    struct Value {
        std::string key;
        platform::Ref<platform::Text> text;
    };
    std::vector<Value> m_values;

    void clickSound();
    void clickYao();
    void clickBack();
    // Shows page `index` alone; an index outside the pages changes nothing.
    void clickPage(int index);
    int shownPage() const { return m_shownPage; }
    // One press of a settings row: +1 up or on, -1 down (a switch flips either way).
    void stepSetting(const std::string& key, int direction);

    // Reads the record once, on the first showing.
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onCloned(const platform::CloneMap& map) override;

private:
    void showSound(bool on);
    void showYao(bool on);
    void showValues();
    void onSettingsChanged(const std::any& data);

    int m_shownPage = 0;
    bool m_listening = false;
};

}  // namespace gyro
