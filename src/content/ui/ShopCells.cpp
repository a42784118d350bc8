// The cell templates of the shop's grid, the challenge list and the statistics page's rows.

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/MissonItemView.h"
#include "screens/ShopItemView.h"

namespace gyro::content {
namespace {

std::shared_ptr<platform::Sprite> pictureAt(const std::string& path) { return platform::Resources::load<platform::Sprite>(path); }

// Adds the transform that the helpers below rely on for placing. With both anchors on one point,
// size is the plain width and height; with anchors spread over the parent, it is the difference
// from the parent's size, so {-8, -8} in a 150 by 150 cell leaves 142 by 142.
platform::RectTransform* rect(platform::GameObject& o, glm::vec2 min, glm::vec2 max, glm::vec2 pos, glm::vec2 size) {
    auto* rt = o.addComponent<platform::RectTransform>();
    rt->setAnchors(min, max);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

// With stretch set, pos is ignored and size becomes an inset or outset against the parent.
// Raycasts are turned off so that a picture lying over the cell doesn't take the press meant for
// the root's button.
platform::Image* imageChild(platform::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                            const std::string& sprite, bool stretch = false) {
    platform::GameObject* o = parent.createChild(name);
    if (stretch)
        rect(*o, {0, 0}, {1, 1}, {0, 0}, size);
    else
        rect(*o, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* img = o->addComponent<platform::Image>();
    img->setSprite(pictureAt(sprite));
    img->setRaycastTarget(false);
    return img;
}

platform::Text* label(platform::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                      const std::string& text, int fontSize, platform::Color colour) {
    platform::GameObject* o = parent.createChild(name);
    rect(*o, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* t = o->addComponent<platform::Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->setColor(colour);
    t->setAlignment(platform::Text::Alignment::MiddleCenter);
    t->setRaycastTarget(false);
    return t;
}

// The root's own image has to exist before the button, which takes it as its target graphic.
void cellBase(platform::GameObject& root, glm::vec2 size, const std::string& frame) {
    rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* img = root.addComponent<platform::Image>();
    img->setSprite(pictureAt(frame));
    auto* button = root.addComponent<platform::Button>();
    button->setTargetGraphic(img);
}

// Each part the view works with is created here and stored in its fields, so a part added to the
// view needs a matching assignment in this builder.
void buildShopItem(platform::GameObject& root) {
    cellBase(root, {150, 150}, "Texture/Ui/menu/frame_4");
    auto* view = root.addComponent<ShopItemView>();
    view->m_ballView = imageChild(root, "m_ballView", {0, 6}, {112, 112}, "Texture/Ui/shop/Ball1");
    view->m_ballView->setPreserveAspect(true);
    view->m_randomBg = &imageChild(root, "m_randomBg", {0, 6}, {100, 100}, "Texture/Ui/menu/random")->gameObject();
    view->m_randomBg->setActive(false);
    // The lock veil fills from the bottom; a locked cell shows it whole.
    platform::Image* lock = imageChild(root, "m_jinduView", {0, 0}, {-8, -8}, "Texture/Ui/menu/lock", true);
    lock->setType(platform::Image::Type::Filled);
    lock->setFillMethod(platform::Image::FillMethod::Vertical);
    // Zero leaves nothing of the veil drawn while its object stays active, unlike the random
    // picture, the price plate and the check mark, which start inactive.
    lock->setFillAmount(0.0f);
    view->m_jinduView = lock;
    platform::Image* cost = imageChild(root, "m_costBg", {0, -56}, {120, 40}, "Texture/Ui/menu/cost");
    // Coin and price are children of the plate, so switching the plate off hides all three. On its
    // 120 width the coin spans -50 to -22 and the price -21 to 49, which keeps them from
    // overlapping.
    imageChild(cost->gameObject(), "Coin", {-36, 0}, {28, 28}, "Texture/Ui/menu/coin");
    label(cost->gameObject(), "Price", {14, 0}, {70, 36}, "500", 26, {1.0f, 0.86f, 0.3f, 1.0f});
    cost->gameObject().setActive(false);
    view->m_costBg = &cost->gameObject();
    platform::Image* check = imageChild(root, "m_checkLogo", {50, 50}, {52, 52}, "Texture/Ui/menu/check");
    check->gameObject().setActive(false);
    view->m_checkLogo = &check->gameObject();
}

void buildMissonItem(platform::GameObject& root) {
    cellBase(root, {120, 120}, "Texture/Ui/menu/frame_4");
    auto* view = root.addComponent<MissonItemView>();
    view->m_txt = label(root, "m_txt", {0, 0}, {110, 80}, "1", 48, {0.16f, 0.2f, 0.34f, 1.0f});
    // Centred at 38 with a size of 44, the mark reaches from 16 to 60, flush with the right and
    // lower edges of the 120 cell.
    platform::Image* mark = imageChild(root, "m_selectSp", {38, -38}, {44, 44}, "Texture/Ui/menu/check");
    mark->gameObject().setActive(false);
    view->m_selectSp = mark;
}

// A line of the statistics page: what is counted on the left, the figure on the right.
void buildStatRow(platform::GameObject& root) {
    rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 56});
    auto* bg = root.addComponent<platform::Image>();
    bg->setSprite(pictureAt("Texture/Ui/common/panel"));
    bg->setColor({1.0f, 1.0f, 1.0f, 0.06f});
    // A control that presses to nothing: the keyboard's and the pad's focus steps through the
    // rows, and the list scrolls each one into view, so a list longer than the page is read without a pointer.
    root.addComponent<platform::Button>();
    // The columns share the 620 width: the label runs from -300 to 110 and the value from 120 to
    // 300, leaving 10 between them and 10 at either end. The alignment is set afterwards because
    // label() centres its text.
    platform::Text* name = label(root, "Label", {-95, 0}, {410, 52}, "", 28, {0.86f, 0.90f, 1.0f, 1.0f});
    name->setAlignment(platform::Text::Alignment::MiddleLeft);
    platform::Text* value = label(root, "Value", {210, 0}, {180, 52}, "", 30, {1.0f, 0.84f, 0.3f, 1.0f});
    value->setAlignment(platform::Text::Alignment::MiddleRight);
}

const platform::ContentRegistrar cells{[] {
    platform::Resources::registerPrefab("Prefab/Shop/shopItem", buildShopItem);
    platform::Resources::registerPrefab("Prefab/Shop/missonItem", buildMissonItem);
    platform::Resources::registerPrefab("Prefab/Stats/statRow", buildStatRow);
}};

}  // namespace
}  // namespace gyro::content
