// The menu's pictures: tab and page buttons in their shown and not-shown states, the
// letterings' plates (the words themselves are labels over them), the buy button's two
// states, the cell frames, the switch icons of the settings, and the menu's own icons.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/models/Paint.h"
#include "platform/render/Sprite.h"
#include "content/ui/SpritePaint.h"
#include "platform/resources/Resources.h"

namespace gyro::content {
namespace {

using Shape = std::function<float(float x, float y)>;  // coverage 0..1 at a pixel (pixels from the lower-left)

// Signed distance to a rounded rectangle centred in w x h (negative inside).
float roundedBox(float x, float y, float w, float h, float r) {
    const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r), qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float segment(float x, float y, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 p(x, y), ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

std::shared_ptr<platform::Sprite> picture(int w, int h, const std::function<glm::vec4(float, float)>& fn) {
    return platform::Sprite::whole(paint(w, h, [w, h, fn](float u, float v) { return fn(u * w, v * h); }));
}

// A rounded plate with a border and a light top half. Its corners are its slicing border, so
// a sliced plate keeps them round at any size.
std::shared_ptr<platform::Sprite> plate(int w, int h, float r, Rgb fill, Rgb border, float borderWidth) {
    auto s = picture(w, h, [=](float x, float y) {
        const float d = roundedBox(x, y, static_cast<float>(w), static_cast<float>(h), r);
        const float a = cover(d);
        const Rgb body = fill * (y > h * 0.5f ? 1.08f : 0.95f);
        const Rgb c = glm::mix(body, border, edge(borderWidth + d));
        return glm::vec4(c, a);
    });
    s->setBorder(glm::vec4(r + 1.0f));
    return s;
}

std::shared_ptr<platform::Sprite> icon(int size, Rgb colour, const Shape& shape) {
    return picture(size, size, [=](float x, float y) { return glm::vec4(colour, std::clamp(shape(x, y), 0.0f, 1.0f)); });
}

// A speaker, with sound waves when on and a cross when off.
float speaker(float x, float y, bool on) {
    float a = cover(roundedBox(x - 14, y - 36, 22, 24, 3));  // box at 14..36, 36..60
    const float cone = (x > 30 && x < 54 && std::abs(y - 48) < (x - 22) * 0.9f) ? 1.0f : 0.0f;
    a = std::max(a, cone);
    if (on) {
        for (float rad : {12.0f, 22.0f}) {
            const float d = std::abs(std::hypot(x - 54, y - 48) - rad);
            if (x > 58) a = std::max(a, edge(3.0f - d));
        }
    } else {
        a = std::max(a, edge(3.5f - segment(x, y, {62, 36}, {84, 60})));
        a = std::max(a, edge(3.5f - segment(x, y, {62, 60}, {84, 36})));
    }
    return a;
}

// A phone shaking (wave marks at its sides) or still with a cross.
float phone(float x, float y, bool on) {
    const float body = roundedBox(x - 30, y - 16, 36, 64, 6);
    float a = cover(body) * (1.0f - cover(roundedBox(x - 35, y - 26, 26, 44, 2)) * 0.8f);
    if (on) {
        for (float side : {-1.0f, 1.0f}) {
            const float cx = 48 + side * 30;
            a = std::max(a, edge(3.0f - segment(x, y, {cx, 34}, {cx + side * 6, 48})));
            a = std::max(a, edge(3.0f - segment(x, y, {cx + side * 6, 48}, {cx, 62})));
        }
    } else {
        a = std::max(a, edge(3.5f - segment(x, y, {14, 14}, {82, 82})));
    }
    return a;
}

const platform::ContentRegistrar menuPictures{[] {
    using platform::Resources;
    const Rgb white(1.0f), gold = rgb8(255, 196, 40), blue = rgb8(48, 132, 255), grey = rgb8(150, 156, 170);
    const Rgb dark = rgb8(36, 44, 70), green = rgb8(70, 200, 90);
    auto reg = [](const std::string& path, const std::function<std::shared_ptr<platform::Sprite>()>& make) {
        Resources::registerAsset(path, [make] { return make(); });
    };
    // Tab buttons of the shop (bg_2 shown, bg_3 not) and page buttons of the list (bg_4, bg_5).
    reg("Texture/Ui/menu/bg_2", [=] { return plate(200, 84, 26, blue, white, 4); });
    reg("Texture/Ui/menu/bg_3", [=] { return plate(200, 84, 26, dark, grey, 3); });
    reg("Texture/Ui/menu/bg_4", [=] { return plate(300, 84, 26, gold, white, 4); });
    reg("Texture/Ui/menu/bg_5", [=] { return plate(300, 84, 26, dark, grey, 3); });
    // Lettering plates: bright for the shown tab or page, dim otherwise (the label sits on top).
    for (const char* shown : {"ziti_1", "ziti_3", "ziti_4", "ziti_5"})
        reg(std::string("Texture/Ui/menu/") + shown, [=] { return plate(160, 56, 20, white * 0.98f, white, 0); });
    for (const char* off : {"ziti_2", "ziti_3_3", "ziti_4_4", "ziti_5_5"})
        reg(std::string("Texture/Ui/menu/") + off, [=] { return plate(160, 56, 20, grey * 0.55f, grey * 0.55f, 0); });
    // The buy button: coins enough (green with a coin) or not (grey).
    auto buy = [](Rgb fill) {
        return picture(280, 96, [fill](float x, float y) {
            const float d = roundedBox(x, y, 280, 96, 44);
            Rgb c = fill * (y > 48 ? 1.08f : 0.92f);
            const float coin = std::hypot(x - 52, y - 48);
            if (coin < 22) c = coin > 17 ? rgb8(200, 140, 10) : rgb8(255, 210, 50);
            return glm::vec4(c, cover(d));
        });
    };
    reg("Texture/Ui/menu/ui_anniu_zhuans", [=] { return buy(green); });
    reg("Texture/Ui/menu/ui_anniu_zhuans_2", [=] { return buy(grey); });
    // Cell frames: a plain cell and the passed challenge's golden one.
    reg("Texture/Ui/menu/frame_4", [=] { return plate(128, 128, 22, rgb8(245, 247, 255), rgb8(120, 150, 220), 5); });
    reg("Texture/Ui/menu/frame_5", [=] { return plate(128, 128, 22, rgb8(255, 236, 170), gold, 8); });
    // Settings switches.
    reg("Texture/Ui/menu/sound_icon_1", [=] { return icon(96, white, [](float x, float y) { return speaker(x, y, true); }); });
    reg("Texture/Ui/menu/sound_icon_2", [=] { return icon(96, grey, [](float x, float y) { return speaker(x, y, false); }); });
    reg("Texture/Ui/menu/shock_icon_1", [=] { return icon(96, white, [](float x, float y) { return phone(x, y, true); }); });
    reg("Texture/Ui/menu/shock_icon_2", [=] { return icon(96, grey, [](float x, float y) { return phone(x, y, false); }); });

    // The menu's own marks and buttons.
    reg("Texture/Ui/menu/check", [=] {
        return icon(64, green, [](float x, float y) {
            return edge(5.0f - std::min(segment(x, y, {12, 34}, {26, 18}), segment(x, y, {26, 18}, {54, 48})));
        });
    });
    reg("Texture/Ui/menu/lock", [=] {
        // A padlock on a dark veil over the whole cell.
        return picture(128, 128, [](float x, float y) {
            const float body = -roundedBox(x - 40, y - 30, 48, 40, 6);
            const float shackle = 5.0f - std::abs(std::hypot(x - 64, y - 72) - 16.0f);
            const float lock = std::max(edge(body), y > 70 ? edge(shackle) : 0.0f);
            return glm::mix(glm::vec4(0.05f, 0.07f, 0.12f, 0.6f), glm::vec4(0.95f, 0.95f, 1.0f, 1.0f), lock);
        });
    });
    reg("Texture/Ui/menu/cost", [=] { return plate(120, 40, 18, rgb8(30, 30, 40), gold, 3); });
    reg("Texture/Ui/menu/random", [=] {
        // A die showing five: the random choice.
        return picture(96, 96, [](float x, float y) {
            const float d = roundedBox(x - 12, y - 12, 72, 72, 14);
            float pip = 0.0f;
            for (glm::vec2 p : {glm::vec2(30, 30), glm::vec2(66, 30), glm::vec2(48, 48), glm::vec2(30, 66), glm::vec2(66, 66)})
                pip = std::max(pip, edge(7.0f - glm::length(glm::vec2(x, y) - p)));
            return glm::vec4(glm::mix(glm::vec3(1.0f), glm::vec3(0.85f, 0.2f, 0.25f), pip), cover(d));
        });
    });
    reg("Texture/Ui/menu/coin", [=] {
        return picture(64, 64, [](float x, float y) {
            const float r = std::hypot(x - 32, y - 32);
            const Rgb c = r > 24 ? rgb8(205, 140, 10) : rgb8(255, 208, 48);
            return glm::vec4(c, edge(30.0f - r));
        });
    });
    reg("Texture/Ui/menu/bar", [=] { return plate(128, 128, 30, dark, rgb8(70, 90, 140), 4); });
    reg("Texture/Ui/menu/btn_start", [=] {
        return picture(240, 240, [=](float x, float y) {
            const float r = std::hypot(x - 120, y - 120);
            // A play triangle on a golden disc.
            const bool tri = x > 92 && x < 170 && std::abs(y - 120) < (170 - x) * 0.62f;
            const Rgb c = tri ? white : gold * (y > 120 ? 1.05f : 0.9f);
            return glm::vec4(c, edge(112.0f - r));
        });
    });
    auto roundButton = [](Rgb fill, const Shape& mark) {
        return picture(128, 128, [=](float x, float y) {
            const float r = std::hypot(x - 64, y - 64);
            const Rgb c = glm::mix(fill, Rgb(1.0f), std::clamp(mark(x, y), 0.0f, 1.0f));
            return glm::vec4(c, edge(60.0f - r));
        });
    };
    reg("Texture/Ui/menu/btn_shop", [=] {
        // A shopping bag.
        return roundButton(blue, [](float x, float y) {
            const float bag = cover(roundedBox(x - 36, y - 28, 56, 50, 6));
            const float handle = y > 76 ? edge(4.0f - std::abs(std::hypot(x - 64, y - 78) - 13.0f)) : 0.0f;
            return std::max(bag, handle);
        });
    });
    reg("Texture/Ui/menu/btn_misson", [=] {
        // A flag on a pole.
        return roundButton(rgb8(230, 80, 90), [](float x, float y) {
            const float pole = edge(4.0f - segment(x, y, {42, 26}, {42, 100}));
            const float flag = (x > 42 && x < 90 && y > 62 && y < 98 && y - 62 > (x - 42) * 0.0f) ? 1.0f : 0.0f;
            return std::max(pole, flag);
        });
    });
    reg("Texture/Ui/menu/btn_set", [=] {
        // A gear.
        return roundButton(grey * 0.7f, [](float x, float y) {
            const float a = std::atan2(y - 64, x - 64);
            const float r = std::hypot(x - 64, y - 64);
            const float outer = 30.0f + (std::cos(a * 8.0f) > 0.2f ? 8.0f : 0.0f);
            return edge(outer - r) * (1.0f - edge(12.0f - r));
        });
    });
    reg("Texture/Ui/menu/back", [=] {
        // An arrow pointing left.
        return roundButton(dark, [](float x, float y) {
            return edge(5.0f - std::min({segment(x, y, {38, 64}, {90, 64}), segment(x, y, {38, 64}, {60, 86}),
                                         segment(x, y, {38, 64}, {60, 42})}));
        });
    });
}};

}  // namespace
}  // namespace gyro::content
