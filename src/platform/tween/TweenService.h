#pragma once
// Runs a world's tweens in the tween phase of the frame, on game time, in the order they were
// made. A tween made during a frame before that phase first shows its time 0 in the same
// frame. A free tween or sequence dies with its target object.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Service.h"
#include "platform/tween/Tween.h"

namespace platform {
class World;
}

namespace platform::tween {

class TweenService final : public Service {
public:
    explicit TweenService(World& world);
    ~TweenService() override;

    static TweenService& of(World& world);

    // Takes a new tween; its clock starts now.
    Tween& add(std::unique_ptr<Tween> tween);
    // Hands a free tween over to a sequence; null when it is not one of this service's.
    std::unique_ptr<Tween> takeForNesting(Tween& tween);

    void onTweens() override;
    void onObjectDestroyed(GameObject& object) override;

    // Free tweens and sequences still running; nested ones count with their sequence.
    std::size_t activeCount() const;
    void killAll();

    void markDirty() { m_dirty = true; }

private:
    void compact();

    std::vector<std::unique_ptr<Tween>> m_tweens;  // free ones in creation order; null: nested away
    // How many free tweens each scene object carries, so a destroy that concerns none is cheap.
    std::unordered_map<const GameObject*, std::uint32_t> m_perOwner;
    bool m_dirty = false;
};

}  // namespace platform::tween
