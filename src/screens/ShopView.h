#pragma once
// The shop popup: three tabs of cells (balls, further balls, tube skins), each a grid built
// afresh when the tab is chosen, with the tab's owned count. Owned cells select, locked ones
// open a detail popup. While the shop is shown the camera draws the UI layer only.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace platform

namespace gyro {

class MainMenuView;
class ShopItemView;

class ShopView : public platform::ComponentOf<ShopView> {
public:
    static constexpr const char* kCellTemplate = "Prefab/Shop/shopItem";

    platform::Ref<platform::GameObject> m_shopItemBg;
    platform::Ref<platform::GameObject> m_ballInfoView;
    platform::Ref<platform::GameObject> m_skinInfoView;
    platform::Ref<MainMenuView> m_MainMenuView;
    platform::Ref<platform::Image> m_topBtnA, m_topBtnB, m_topBtnC;
    platform::Ref<platform::Image> m_topBtnTxtA, m_topBtnTxtB, m_topBtnTxtC;
    platform::Ref<platform::Text> m_jinduTxt;
    platform::Ref<platform::Slider> m_jindu;
    // Cells by number; position 0 of m_itemBs stays empty.
    std::vector<platform::Ref<ShopItemView>> m_itemAs, m_itemBs, m_itemCs;
    std::int32_t m_showPage = 0;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onCloned(const platform::CloneMap& map) override;

    void loadGride(std::int32_t ind);
    void clickItemA(std::int32_t ind);
    void clickItemB(std::int32_t ind);
    void clickItemC(std::int32_t ind);
    void reflushItem(std::int32_t tp, std::int32_t ind);
    void reflushItemBuyTp(std::int32_t tp, std::int32_t ind);
    void clickBack();
    void clickSure();
    void clickBuy();

private:
    void showTabButton(std::int32_t page, bool shown);
    void openBallInfo(std::int32_t ind);
};

}  // namespace gyro
