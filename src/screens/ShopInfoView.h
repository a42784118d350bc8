#pragma once
// A marker the shop's scene carries; it has no fields and no behaviour.

#include "platform/core/Component.h"

namespace gyro {

class ShopInfoView : public platform::ComponentOf<ShopInfoView> {};

}  // namespace gyro
