/*
 * Turns a Place into UI objects for the scene builders. Panels, images and texts all start in
 * element(), which makes the object and its RectTransform; label() then builds on text(), and
 * button() on image(). canvas() stands apart, as it sets up scaling instead of a Place. With a
 * null parent an object is made at the top level of the current world, so a world must be current
 * by then.
 */
#include "scenes/UiBuild.h"

#include "frame/LocalizedText.h"
#include "frame/ResourcesLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gyro::ui {
namespace {

// Both the canvas scaling and the safe area use this size. They must agree, or the safe area would
// no longer be the rectangle that the scaling fits into the window.
const glm::vec2 kReference{720.0f, 1280.0f};

// The size is relative to the anchors: at() puts both anchors on one point, so it is the plain
// size, while stretch() with an inset of 4 gives -8, which trims 4 from each side.
platform::GameObject* element(platform::GameObject* parent, const std::string& name, const Place& place) {
    platform::GameObject* o = parent ? parent->createChild(name) : platform::World::current()->createObject(name);
    auto* rt = o->addComponent<platform::RectTransform>();
    rt->setAnchors(place.anchorMin, place.anchorMax);
    rt->setPivot(place.pivot);
    rt->setSizeDelta(place.size);
    rt->setAnchoredPosition(place.position);
    return o;
}

}  // namespace

// An empty path means no picture and is not reported; a path that fails to load is logged. Both
// give null, and image() still returns an Image, only without a sprite.
std::shared_ptr<platform::Sprite> sprite(const std::string& path) {
    if (path.empty()) return nullptr;
    auto s = ResourcesLoad::Load<platform::Sprite>(path);
    if (!s) platform::log::warnf("UI picture '{}' is missing", path);
    return s;
}

platform::GameObject* canvas(platform::GameObject* parent, const std::string& name, int sortingOrder) {
    platform::GameObject* o = parent ? parent->createChild(name) : platform::World::current()->createObject(name);
    auto* c = o->addComponent<platform::Canvas>();
    c->setReferenceResolution(kReference);
    // Expand takes the smaller of the two scales. A 1080 x 2400 window allows 1.5 across and 1.875
    // down, so it scales by 1.5 and the canvas measures 720 x 1600 units.
    c->setScreenMatchMode(platform::Canvas::ScreenMatchMode::Expand);
    c->setSortingOrder(sortingOrder);
    // Keys and pads reach the controls of every screen of the game.
    o->world().service<platform::FocusNavigation>();
    return o;
}

platform::GameObject* safeArea(platform::GameObject* layer) {
    static const std::string kName = "SafeArea";
    // Only direct children are searched, and by name alone, so nothing else placed in a layer may
    // be called SafeArea.
    for (platform::Transform* t : layer->transform().children())
        if (t->gameObject().name() == kName) return &t->gameObject();
    return element(layer, kName, at({0.5f, 0.5f}, {0, 0}, kReference));
}

platform::GameObject* panel(platform::GameObject* parent, const std::string& name, const Place& place) {
    return element(parent, name, place);
}

platform::Image* image(platform::GameObject* parent, const std::string& name, const Place& place, const std::string& spritePath,
                       platform::Color color) {
    auto* img = element(parent, name, place)->addComponent<platform::Image>();
    img->setSprite(sprite(spritePath));
    // A picture with a slicing border keeps its corners at their size whatever the rectangle.
    if (img->sprite() && img->sprite()->hasBorder()) img->setType(platform::Image::Type::Sliced);
    img->setColor(color);
    return img;
}

platform::Text* text(platform::GameObject* parent, const std::string& name, const Place& place, const std::string& content,
                     int fontSize, platform::Color color) {
    auto* t = element(parent, name, place)->addComponent<platform::Text>();
    t->setText(content);
    t->setFontSize(fontSize);
    t->setColor(color);
    t->setAlignment(platform::Text::Alignment::MiddleCenter);
    // Texts let touches through, so a caption lying over a button does not take its clicks.
    t->setRaycastTarget(false);
    return t;
}

platform::Text* label(platform::GameObject* parent, const std::string& name, const Place& place, const std::string& key,
                      int fontSize, platform::Color color) {
    // The text starts empty because LocalizedText supplies the words for the key.
    platform::Text* t = text(parent, name, place, "", fontSize, color);
    LocalizedText::show(*t, key);
    return t;
}

platform::Button* button(platform::GameObject* parent, const std::string& name, const Place& place, const std::string& spritePath,
                         platform::Color color, std::function<void()> onClick) {
    platform::Image* img = image(parent, name, place, spritePath, color);
    auto* b = img->gameObject().addComponent<platform::Button>();
    b->setTargetGraphic(img);
    // An empty function is not added as a listener; the click would otherwise call nothing and
    // throw.
    if (onClick) b->onClick().addListener(std::move(onClick));
    return b;
}

}  // namespace gyro::ui
