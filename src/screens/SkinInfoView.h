#pragma once
// The skin detail popup of the shop: a tube skin not owned yet, the player's coins against
// its price, and the buy button.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace gyro {

class ShopView;

class SkinInfoView : public platform::ComponentOf<SkinInfoView> {
public:
    // The toast of a purchase refused for want of coins.
    static constexpr const char* kNotEnoughCoins = "shop.notEnoughCoins";  // the toast's text key

    platform::Ref<platform::Image> m_buyImage;
    platform::Ref<platform::Image> m_skinView;
    std::int32_t m_ballInd = 1;
    platform::Ref<platform::Text> m_jinduTxt;
    platform::Ref<ShopView> m_shopView;

    void onCloned(const platform::CloneMap& map) override;

    void showView();
    // Buys the skin; a refused purchase (too few coins) leaves everything as it was and says so
    // in a toast.
    void clickBuy();
};

}  // namespace gyro
