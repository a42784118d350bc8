#pragma once
// The challenge list popup: two pages of numbered cells (challenges 1 to 50; cells 1 to 20
// counting the second-page flags), each page built afresh when chosen, with its passed count;
// a third page, Custom, lists the levels of the installed custom packs, with the progress of
// their background check while it runs.
// While the list is shown the camera draws the UI layer only.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace platform

namespace gyro {

class MissonView : public platform::ComponentOf<MissonView> {
public:
    static constexpr const char* kCellTemplate = "Prefab/Shop/missonItem";

    platform::Ref<platform::GameObject> m_shopItemBg;
    std::int32_t m_showPage = 0;
    platform::Ref<platform::Image> m_topBtnA, m_topBtnB;
    platform::Ref<platform::Image> m_topBtnTxtA, m_topBtnTxtB;
    platform::Ref<platform::Image> m_topBtnC, m_topBtnTxtC;
    static constexpr std::int32_t kCustomPage = 3;
    platform::Ref<platform::Text> m_jinduTxt;
    platform::Ref<platform::Slider> m_jindu;

    void start() override { loadGride(1); }
    void onEnable() override;
    void onDisable() override;
    // While the Custom page is shown, it follows the background check.
    void update() override;
    void onCloned(const platform::CloneMap& map) override;

    void loadGride(std::int32_t ind);
    void clickBack();

private:
    void showPageButton(std::int32_t page, bool shown);
    void buildCustomPage();
    std::size_t m_customShownDone = 0;
    bool m_customShownChecking = false;
};

}  // namespace gyro
