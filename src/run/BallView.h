#pragma once
// The ball's contacts decide the run: an obstacle ends it lost, the finish ends it won, a gap
// sensor scores a point, a coin gem adds a run coin. Every report of a contact (enter, each
// step it lasts, exit) is handled, unless the handler disabled the other collider.

#include <any>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Collider;
class Text;
}  // namespace platform

namespace gyro {

class BallView : public platform::ComponentOf<BallView> {
public:
    void start() override;
    void onTriggerEnter(platform::Collider& other) override { onColl(other); }
    void onTriggerStay(platform::Collider& other) override { onColl(other); }
    void onTriggerExit(platform::Collider& other) override { onColl(other); }
    void onColl(platform::Collider& other);

private:
    bool m_isTrigger = false;
};

// Shows the player's coins in a label, refreshed by "Coin_Reflush".
class CoinView : public platform::ComponentOf<CoinView> {
public:
    platform::Ref<platform::Text> m_Txt;

    void start() override;
    void onDestroy() override;
    void onCloned(const platform::CloneMap& map) override;
    void Reflush(const std::any& data);
};

}  // namespace gyro
