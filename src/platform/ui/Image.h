#pragma once
// A picture on the UI: a sprite (or an override sprite shown in its place), tinted by the
// colour. A filled image shows the share fillAmount (0..1) of its sprite. A sliced image keeps
// its sprite's border at its size (in canvas units, one per pixel at 100 pixels per unit) and
// stretches the middle; a border wider than the rectangle shrinks to fit it.

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Image final : public ComponentOf<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    const std::shared_ptr<Sprite>& overrideSprite() const { return m_overrideSprite; }
    void setOverrideSprite(std::shared_ptr<Sprite> sprite) { m_overrideSprite = std::move(sprite); }
    // What is drawn: the override sprite when set, else the sprite (may be null).
    const std::shared_ptr<Sprite>& activeSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }

    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod method) { m_fillMethod = method; }
    // Which edge or corner the fill grows from (0: left/bottom, 1: right/top, and so on).
    int fillOrigin() const { return m_fillOrigin; }
    void setFillOrigin(int origin) { m_fillOrigin = origin; }
    bool fillClockwise() const { return m_fillClockwise; }
    void setFillClockwise(bool on) { m_fillClockwise = on; }
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1; a non-finite amount is refused with a warning.
    void setFillAmount(float amount);
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool on) { m_preserveAspect = on; }

    // Sizes the rectangle to the active sprite's pixel size (anchors closed onto their
    // lower-left point, as for a fixed size). Without a sprite or a rectangle nothing changes.
    void setNativeSize();

private:
    std::shared_ptr<Sprite> m_sprite;
    std::shared_ptr<Sprite> m_overrideSprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
};

}  // namespace platform
