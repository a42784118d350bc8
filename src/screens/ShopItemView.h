#pragma once
// One cell of the shop's grid: draws itself from the player record when it starts and when
// the shop asks (a ball of tab A or B, a tube skin of tab C, or the random choice in cell 0).

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace gyro {

class ShopItemView : public platform::ComponentOf<ShopItemView> {
public:
    platform::Ref<platform::Image> m_ballView;
    platform::Ref<platform::Image> m_jinduView;
    platform::Ref<platform::GameObject> m_checkLogo;
    platform::Ref<platform::GameObject> m_costBg;
    platform::Ref<platform::GameObject> m_randomBg;
    // 1 tab A, 2 tab B, anything else tab C.
    std::int32_t m_tp = 1;
    std::int32_t m_ind = 0;

    void start() override { changeBallView(); }
    void onCloned(const platform::CloneMap& map) override;

    void changeBallView();
};

}  // namespace gyro
