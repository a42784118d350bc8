#pragma once
// One cell of the challenge list: the challenge number, the passed mark, and a button that
// starts the challenge (once: later taps do nothing).

#include <cstdint>
#include <string>

#include "frame/Texts.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace gyro {

class MissonItemView : public platform::ComponentOf<MissonItemView> {
public:
    static constexpr const char* kPassedFrame = "Texture/Ui/menu/frame_5";

    std::int32_t m_ind = 1;
    platform::Ref<platform::Text> m_txt;
    platform::Ref<platform::Image> m_selectSp;
    bool m_isClick = false;
    // A cell of the Custom page: the pack and level it starts (-1: a numbered challenge), the
    // level's check state (CustomLevels::State) and the player's passed mark.
    std::int32_t m_customPack = -1;
    std::int32_t m_customLevel = -1;
    std::int32_t m_customState = 0;
    bool m_customPassed = false;
    // A cell of the statistics page's replay list: the replay it watches, and its label in place of the number.
    std::string m_replayPath;
    KeyedText m_label;

    void start() override;
    void onCloned(const platform::CloneMap& map) override;

    void ClickStart();
};

}  // namespace gyro
