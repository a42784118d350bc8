/*
 * Builds the main menu as a tree of objects in code and wires its presses to the views.
 * buildMainMenuScene creates the MainMenuView first, because the preview, the bars and the shop
 * store objects in it or point back to it. The shop, its two detail popups and the level list
 * start from popupFrame, gain a view component with its fields filled, and are switched off before
 * they are returned. Order matters at the end: the canvases must exist before the loop that adds
 * LargerText, and the start button before the guide that points at it.
 */
#include "scenes/MenuScene.h"

#include "content/segments/TubeGeometry.h"
#include "frame/LocalizedText.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/BallView.h"
#include "run/GameManager.h"
#include "scenes/GuideBuild.h"
#include "scenes/MenuPopups.h"
#include "scenes/StatsBuild.h"
#include "scenes/UiBuild.h"
#include "screens/BallInfoView.h"
#include "screens/FirstLaunchGuide.h"
#include "screens/MainMenuView.h"
#include "screens/MissonView.h"
#include "screens/ShopInfoView.h"
#include "screens/ShopView.h"
#include "screens/SkinInfoView.h"
#include "ui/LargerText.h"
#include "ui/UICustomTextGradient.h"

namespace gyro {
namespace {

using platform::Ref;

const platform::Color kWhite{1, 1, 1, 1};
const platform::Color kPageColour{0.13f, 0.16f, 0.27f, 1.0f};  // opaque: the menu never shows through a page
// Black at 60 percent, so a popup's veil still lets the menu show darkly around the page.
const platform::Color kDim{0, 0, 0, 0.6f};
const platform::Color kGold{1.0f, 0.84f, 0.3f, 1.0f};

// A button whose handler reaches the controller through a weak handle, so a press after the
// controller is gone does nothing.
template <class C, class Fn>
platform::Button* handlerButton(platform::GameObject* parent, const std::string& name, const ui::Place& place,
                                const std::string& sprite, C* controller, Fn fn) {
    // The Ref is made once, here, and resolved again on each press; the raw pointer it yields is
    // used only inside that call.
    return ui::button(parent, name, place, sprite, kWhite, [ref = Ref<C>(controller), fn] {
        if (C* c = ref.get()) fn(*c);
    });
}

// Coins with their icon; the label follows the record through "Coin_Reflush".
void coinDisplay(platform::GameObject* parent, const ui::Place& place) {
    // Built once for the top bar and once for the shop page, each box with its own CoinView that
    // is handed its own label.
    platform::GameObject* box = ui::panel(parent, "CoinView", place);
    ui::image(box, "Bg", ui::stretch(), "Texture/Ui/menu/bar", {0, 0, 0, 0.35f})->setRaycastTarget(false);
    ui::image(box, "Coin", ui::at({0.0f, 0.5f}, {34, 0}, {48, 48}), "Texture/Ui/menu/coin")->setRaycastTarget(false);
    platform::Text* label = ui::text(box, "m_Txt", ui::stretch({0, 0}, {1, 1}, {0, 0}), "0", 40, kGold);
    // The icon is 48 wide and centred 34 from the left edge, so it ends at 58; starting the text
    // at 66 leaves 8 units between them.
    label->rectTransform()->setOffsetMin({66, 0});
    label->setAlignment(platform::Text::Alignment::MiddleLeft);
    box->addComponent<CoinView>()->m_Txt = label;
}

// A progress bar with its label over it.
platform::Slider* progressBar(platform::GameObject* parent, const ui::Place& place, platform::Text** label) {
    // Returns the slider and hands the text back through `label`, which must not be null because
    // it is written without a check. The text is a child of `parent`, not of the bar, so switching
    // the bar off would leave the text showing.
    platform::GameObject* bar = ui::panel(parent, "m_jindu", place);
    ui::image(bar, "Background", ui::stretch(), "Texture/Ui/common/panel", {0, 0, 0, 0.4f})->setRaycastTarget(false);
    // The fill gets an area of its own, 4 units in from the bar's edges, so a dark rim of the
    // background stays visible even at full value.
    platform::GameObject* area = ui::panel(bar, "Fill Area", ui::stretch({0, 0}, {1, 1}, {4, 4}));
    platform::Image* fill = ui::image(area, "Fill", ui::stretch(), "Texture/Ui/common/panel", kGold);
    fill->setRaycastTarget(false);
    auto* slider = bar->addComponent<platform::Slider>();
    slider->setFillRect(fill->rectTransform());
    // The bar only displays a value: a press or drag on it must not change the progress.
    slider->setInteractable(false);
    *label = ui::text(parent, "m_jinduTxt", place, "0 / 0", 32, kWhite);
    return slider;
}

// Returns the button's background image rather than the button, since that is what the shop and
// level views keep for each tab. `field` and `lettering` become object names, while `word` is the
// key of the visible text. The position is measured from the middle of the parent's top edge, so a
// tab inside the page has a negative y.
platform::Image* tabButton(platform::GameObject* parent, const std::string& field, const std::string& lettering,
                           const std::string& word, glm::vec2 pos, glm::vec2 size, std::function<void()> onClick,
                           platform::Image** letteringOut) {
    platform::Button* b =
        ui::button(parent, field, ui::at({0.5f, 1.0f}, pos, size), "Texture/Ui/menu/bg_3", kWhite, std::move(onClick));
    auto* bg = b->gameObject().getComponent<platform::Image>();
    // The plate is 40 narrower than the button, so a tab 200 wide gets a plate of 160 by 52 with
    // 20 free on either side.
    platform::Image* txt =
        ui::image(&b->gameObject(), lettering, ui::at({0.5f, 0.5f}, {0, 0}, {size.x - 40, 52}), "Texture/Ui/menu/ziti_2");
    // The plate covers the middle of the button, so it lets presses through to the button's own
    // image below.
    txt->setRaycastTarget(false);
    ui::label(&txt->gameObject(), "Word", ui::stretch(), word, 34, {0.1f, 0.12f, 0.2f, 1.0f});
    *letteringOut = txt;
    return bg;
}

// These are world objects outside the canvas. No tube segment or ball model is made here, only the
// roots for them, which the view receives at the end.
void buildPreview(platform::World& world, MainMenuView& view) {
    platform::GameObject* trapRoot = world.createObject("m_trapRoot");
    platform::GameObject* carrier = world.createObject("m_ballBgObj");
    platform::GameObject* ballRoot = carrier->createChild("m_ballObjRoot");
    // The ball hangs one orbit radius below the carrier's origin, so rolling the carrier about its
    // z axis moves the ball round a circle of that radius without touching this offset.
    ballRoot->transform().setLocalPosition({0.0f, -content::kBallOrbit, 0.0f});
    platform::GameObject* runEf = ballRoot->createChild("m_ballRunEf");
    runEf->transform().setLocalPosition({0.0f, 0.0f, -0.6f});
    auto* trail = runEf->addComponent<platform::ParticleSystem>();
    // With 45 particles a second living 0.45 seconds each, about 20 are alive at once; raising the
    // rate or the lifetime raises that count in proportion.
    trail->emissionRate = 45.0f;
    trail->startSpeed = 0.6f;
    trail->startSize = 0.55f;
    trail->startLifetime = 0.45f;
    trail->spread = 0.4f;

    platform::GameObject* camObj = world.createObject("Main Camera");
    camObj->setTag("MainCamera");
    // The ball root lies at z 0, so the camera stands 10 units from it along z. The trail, at z
    // -0.6, is on the camera's side of the ball.
    camObj->transform().setLocalPosition({0.0f, 0.6f, -10.0f});
    camObj->transform().setLocalEulerAngles({6.0f, 0.0f, 0.0f});
    auto* cam = camObj->addComponent<platform::Camera>();
    cam->fieldOfView = 62.0f;
    cam->farClip = 600.0f;

    view.m_trapRoot = trapRoot;
    view.m_ballBgObj = carrier;
    view.m_ballObjRoot = ballRoot;
    view.m_ballRunEf = runEf;
}

// Fills the view's top bar, bottom bar, best score and finger fields, and returns the start button
// so the caller can attach the first launch guide to it. The `canvas` passed in is the safe area,
// so the bars keep inside it while the popups cover the whole canvas.
platform::Button* buildMenuBars(platform::GameObject* canvas, MainMenuView& view) {
    // Anchored along the full top edge: the width follows the parent, and a height of 220 centred
    // 110 below the edge puts the bar flush with the top. The bottom bar mirrors this with 240 and
    // 120.
    platform::GameObject* top = ui::panel(canvas, "m_topBg", {{0, 1}, {1, 1}, {0, -110}, {0, 220}, {0.5f, 0.5f}});
    ui::image(top, "Bar", ui::stretch({0, 0}, {1, 1}, {-20, 0}), "Texture/Ui/menu/bar", {1, 1, 1, 0.85f})
        ->setRaycastTarget(false);
    platform::Text* title = ui::text(top, "Title", ui::at({0.5f, 0.5f}, {0, 30}, {600, 100}), "GYROTUBE", 76, kWhite);
    auto* gradient = title->gameObject().addComponent<UICustomTextGradient>();
    // The gradient takes channels from 0 to 255, unlike the platform colours in this file, which
    // run from 0 to 1.
    gradient->topColor = {255, 236, 140, 255};
    gradient->bottomColor = {255, 132, 40, 255};
    coinDisplay(top, ui::at({1.0f, 0.5f}, {-140, -60}, {220, 64}));
    platform::Text* best = ui::text(top, "m_bestTxt", ui::at({0.0f, 0.5f}, {150, -60}, {260, 64}), "", 36, kWhite);
    best->setOutline(2.5f);
    view.m_bestTxt = best;

    platform::GameObject* down = ui::panel(canvas, "m_downBg", {{0, 0}, {1, 0}, {0, 120}, {0, 240}, {0.5f, 0.5f}});
    // The start button is a child of the canvas, not of the bottom bar, so hiding or moving
    // m_downBg does not affect it.
    platform::Button* start = handlerButton(canvas, "clickStartGame", ui::at({0.5f, 0.5f}, {0, 230}, {220, 220}),
                                            "Texture/Ui/menu/btn_start", &view, [](MainMenuView& v) { v.clickStartGame(); });
    // The three buttons stand 220 apart and are 140 wide, which leaves 80 between them. Their x
    // values are repeated in the caption loop below, so move a button and its caption together.
    handlerButton(down, "clickShop", ui::at({0.5f, 0.0f}, {-220, 130}, {140, 140}), "Texture/Ui/menu/btn_shop", &view,
                  [](MainMenuView& v) { v.clickShop(); });
    handlerButton(down, "clickMisson", ui::at({0.5f, 0.0f}, {0, 130}, {140, 140}), "Texture/Ui/menu/btn_misson", &view,
                  [](MainMenuView& v) { v.clickMisson(); });
    handlerButton(down, "clickSysSet", ui::at({0.5f, 0.0f}, {220, 130}, {140, 140}), "Texture/Ui/menu/btn_set", &view,
                  [](MainMenuView& v) { v.clickSysSet(); });
    // The captions stand clear of the bottom edge, outlined so they read over the light tube.
    for (auto [word, key, x] : {std::tuple{"Shop", "menu.shop", -220.0f}, std::tuple{"Levels", "menu.levels", 0.0f},
                                std::tuple{"Settings", "menu.settings", 220.0f}})
        ui::label(down, std::string("Label") + word, ui::at({0.5f, 0.0f}, {x, 36}, {200, 40}), key, 28, kWhite)->setOutline(2.5f);

    platform::GameObject* hint = ui::panel(canvas, "Hint", ui::at({0.5f, 0.5f}, {0, 10}, {600, 200}));
    ui::label(hint, "HintText", ui::at({0.5f, 0.5f}, {0, 70}, {600, 60}), "menu.swipeHint", 36, kWhite);
    platform::Image* finger = ui::image(hint, "m_finger", ui::at({0.5f, 0.5f}, {0, -20}, {110, 110}), "Texture/Ui/run/hand");
    finger->setRaycastTarget(false);
    // The view gets only the finger, not the whole hint, so the hint text stays when the finger
    // alone is hidden.
    view.m_finger = &finger->gameObject();
    view.m_topBg = top;
    view.m_downBg = down;
    return start;
}

// The root is a canvas without a parent, so it becomes a root object of the world and the
// LargerText loop in buildMainMenuScene can find it. That is also why the shop must be built
// before that loop runs.
platform::GameObject* buildBallInfo(platform::World&, ShopView& shop) {
    // Its own canvas, drawn through the camera while shown, above the menu's.
    platform::GameObject* root = ui::canvas(nullptr, "m_ballInfoView", 20);
    auto* canvas = root->getComponent<platform::Canvas>();
    canvas->setRenderMode(platform::Canvas::RenderMode::ScreenSpaceOverlay);
    platform::GameObject* frame = popupFrame(root, "Popup", {600, 760}, "shop.lockedBall");
    // popupFrame adds the veil first and the page second, so child 1 is the page. The other popups
    // here rely on the same order.
    platform::GameObject* page = &frame->transform().child(1)->gameObject();
    auto* view = root->addComponent<BallInfoView>();
    view->m_Canvas = canvas;
    // The frame's picture, and in it the stage the model stands on. The stage's scale makes a
    // ball about two thirds of the frame; it sits lower by the lift the popup gives every model
    // (0.4 model units), so the ball turns in the frame's middle.
    platform::Image* picture = ui::image(page, "Frame", ui::at({0.5f, 0.5f}, {0, 110}, {300, 300}), "Texture/Ui/menu/frame_4");
    picture->setRaycastTarget(false);
    constexpr float kStageScale = 110.0f;
    platform::GameObject* stage = picture->gameObject().createChild("m_kuang");
    stage->transform().setLocalScale(glm::vec3(kStageScale));
    // The drop is given in the picture's units, so the 0.4 lift is multiplied by the stage's
    // scale: 0.4 times 110 lowers the stage by 44. Written this way it stays right when
    // kStageScale changes.
    stage->transform().setLocalPosition({0.0f, -0.4f * kStageScale, 0.0f});
    view->m_kuang = stage;
    view->m_tiaojianTxt = ui::text(page, "m_tiaojianTxt", ui::at({0.5f, 0.5f}, {0, -110}, {520, 110}), "", 34, kWhite);
    view->m_jinduTxt = ui::text(page, "m_jinduTxt", ui::at({0.5f, 0.5f}, {0, -200}, {520, 60}), "", 40, kGold);
    handlerButton(page, "clickSure", ui::at({0.5f, 0.0f}, {0, 80}, {110, 110}), "Texture/Ui/menu/back", &shop,
                  [](ShopView& s) { s.clickSure(); });
    // Only the canvas root is switched off; the frame inside stays active, so activating the root
    // alone shows the popup.
    root->setActive(false);
    return root;
}

// Unlike the ball popup this one lives on the menu's own canvas, as a sibling of the shop and not
// its child, so hiding the shop does not hide it.
platform::GameObject* buildSkinInfo(platform::GameObject* canvas, ShopView& shop) {
    platform::GameObject* root = popupFrame(canvas, "m_skinInfoView", {600, 760}, "shop.tubeSkin");
    platform::GameObject* page = &root->transform().child(1)->gameObject();
    auto* view = root->addComponent<SkinInfoView>();
    view->m_shopView = &shop;
    view->m_skinView = ui::image(page, "m_skinView", ui::at({0.5f, 0.5f}, {0, 110}, {280, 280}), "Texture/Ui/shop/Tube1");
    view->m_skinView->setRaycastTarget(false);
    view->m_jinduTxt = ui::text(page, "m_jinduTxt", ui::at({0.5f, 0.5f}, {0, -80}, {520, 60}), "0 / 500", 44, kGold);
    // Two handlers named clickBuy meet in this popup. This button calls the one on SkinInfoView,
    // while the back button below calls the one on ShopView.
    platform::Button* buy = handlerButton(page, "m_buyImage", ui::at({0.5f, 0.5f}, {0, -190}, {280, 96}),
                                          "Texture/Ui/menu/ui_anniu_zhuans_2", view, [](SkinInfoView& v) { v.clickBuy(); });
    view->m_buyImage = buy->gameObject().getComponent<platform::Image>();
    // The caption keeps clear of the coin at the button's left.
    platform::Text* buyWord = ui::text(&buy->gameObject(), "Word", ui::stretch({0, 0}, {1, 1}, {0, 0}), "", 38, kWhite);
    buyWord->rectTransform()->setOffsetMin({60, 0});
    // The price is passed as a parameter of the text, so the caption follows kRoadSkinPrice and no
    // translation has to contain the number.
    LocalizedText::show(*buyWord, "shop.buy", {{"price", GameManager::kRoadSkinPrice}});
    handlerButton(page, "clickBuy", ui::at({0.5f, 0.0f}, {0, 80}, {110, 110}), "Texture/Ui/menu/back", &shop,
                  [](ShopView& s) { s.clickBuy(); });
    root->setActive(false);
    return root;
}

// Builds the shop and then its two detail popups, which need the ShopView for their handlers; the
// shop keeps both roots so it can reach them.
platform::GameObject* buildShop(platform::GameObject* canvas, MainMenuView& menu) {
    platform::GameObject* root = popupFrame(canvas, "m_shopView", {680, 1160}, "shop.title");
    platform::GameObject* page = &root->transform().child(1)->gameObject();
    auto* shop = root->addComponent<ShopView>();
    root->addComponent<ShopInfoView>();
    shop->m_MainMenuView = &menu;
    handlerButton(page, "clickBack", ui::at({0.0f, 1.0f}, {70, -56}, {90, 90}), "Texture/Ui/menu/back", shop,
                  [](ShopView& s) { s.clickBack(); });
    coinDisplay(page, ui::at({1.0f, 1.0f}, {-120, -56}, {200, 60}));
    // Each tab passes its page number, 1 to 3, to loadGride. The tabs are 200 wide and 212 apart,
    // so 12 units separate them.
    auto tab = [&](const char* field, const char* lettering, const char* word, float x, int n, platform::Image** txt) {
        return tabButton(
            page, field, lettering, word, {x, -160}, {200, 84},
            [ref = Ref<ShopView>(shop), n] {
                if (ShopView* s = ref.get()) s->loadGride(n);
            },
            txt);
    };
    platform::Image *txtA = nullptr, *txtB = nullptr, *txtC = nullptr;
    shop->m_topBtnA = tab("m_topBtnA", "m_topBtnTxtA", "shop.balls", -212, 1, &txtA);
    shop->m_topBtnB = tab("m_topBtnB", "m_topBtnTxtB", "shop.rare", 0, 2, &txtB);
    shop->m_topBtnC = tab("m_topBtnC", "m_topBtnTxtC", "shop.skins", 212, 3, &txtC);
    // The tab calls write these pointers, so copying them to the fields any earlier would store
    // null.
    shop->m_topBtnTxtA = txtA;
    shop->m_topBtnTxtB = txtB;
    shop->m_topBtnTxtC = txtC;
    platform::Text* label = nullptr;
    shop->m_jindu = progressBar(page, ui::at({0.5f, 1.0f}, {0, -244}, {560, 44}), &label);
    shop->m_jinduTxt = label;
    // Four cells of 140 with three gaps of 16 take 608 of the 640 left in a page 680 wide. The top
    // inset of 290 clears the progress bar, which ends 266 below the page's top.
    shop->m_shopItemBg = buildScrollGrid(*page, "m_shopItemBg", 290, 30, 140, 16, 4);
    shop->m_skinInfoView = buildSkinInfo(canvas, *shop);
    shop->m_ballInfoView = buildBallInfo(canvas->world(), *shop);
    root->setActive(false);
    return root;
}

// The level list has the same layout as the shop, but its back button and tabs call MissonView and
// it needs nothing from the menu view.
platform::GameObject* buildMissons(platform::GameObject* canvas) {
    platform::GameObject* root = popupFrame(canvas, "m_missonView", {680, 1160}, "levels.title");
    platform::GameObject* page = &root->transform().child(1)->gameObject();
    auto* view = root->addComponent<MissonView>();
    handlerButton(page, "clickBack", ui::at({0.0f, 1.0f}, {70, -56}, {90, 90}), "Texture/Ui/menu/back", view,
                  [](MissonView& v) { v.clickBack(); });
    auto tab = [&](const char* field, const char* lettering, const char* word, float x, int n, platform::Image** txt) {
        return tabButton(
            page, field, lettering, word, {x, -160}, {200, 84},
            [ref = Ref<MissonView>(view), n] {
                if (MissonView* v = ref.get()) v->loadGride(n);
            },
            txt);
    };
    platform::Image *txtA = nullptr, *txtB = nullptr, *txtC = nullptr;
    view->m_topBtnA = tab("m_topBtnA", "m_topBtnTxtA", "levels.levels", -212, 1, &txtA);
    view->m_topBtnB = tab("m_topBtnB", "m_topBtnTxtB", "levels.themes", 0, 2, &txtB);
    // The third tab uses the view's own constant for its page number, so the button and loadGride
    // cannot drift apart.
    view->m_topBtnC = tab("m_topBtnC", "m_topBtnTxtC", "levels.custom", 212, MissonView::kCustomPage, &txtC);
    view->m_topBtnTxtA = txtA;
    view->m_topBtnTxtB = txtB;
    view->m_topBtnTxtC = txtC;
    platform::Text* label = nullptr;
    view->m_jindu = progressBar(page, ui::at({0.5f, 1.0f}, {0, -244}, {560, 44}), &label);
    view->m_jinduTxt = label;
    // Five cells of 112 with four gaps of 14 take 616, which fits the same 640 as the shop's grid.
    view->m_shopItemBg = buildScrollGrid(*page, "m_shopItemBg", 290, 30, 112, 14, 5);
    root->setActive(false);
    return root;
}

}  // namespace

// `top` and `bottom` are distances from the parent's edges, both positive. The grid comes back
// empty, for the caller or its view to fill with cells.
platform::GameObject* buildScrollGrid(platform::GameObject& parent, const char* gridName, float top, float bottom, float cell,
                                      float gap, int columns) {
    platform::GameObject* viewport = ui::panel(&parent, "Viewport", ui::stretch());
    auto* vrt = viewport->getComponent<platform::RectTransform>();
    // The upper corner's offset points inward, hence the minus signs; in a page of 680 by 1160
    // with insets 290 and 30 the viewport becomes 640 by 840.
    vrt->setOffsetMax({-20, -top});
    vrt->setOffsetMin({20, bottom});
    // Faint, but a raycast target: a drag that starts between cells still scrolls.
    ui::image(viewport, "Back", ui::stretch(), "Texture/Ui/common/panel", {1, 1, 1, 0.04f});
    viewport->addComponent<platform::Mask>();
    auto* scroll = viewport->addComponent<platform::ScrollRect>();
    // The content hangs from the viewport's top edge with its pivot there, so a taller grid grows
    // downward and its first row keeps its place.
    platform::GameObject* grid = ui::panel(viewport, gridName, {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1.0f}});
    auto* layout = grid->addComponent<platform::GridLayoutGroup>();
    layout->cellSize = {cell, cell};
    layout->spacing = {gap, gap};
    layout->padding = {0, 0, gap, gap};
    layout->constraintCount = columns;
    scroll->setContent(grid->getComponent<platform::RectTransform>());
    return grid;
}

// The popup comes back active, and its builder switches it off once it is filled. Adding another
// child before the page would break the callers that fetch it as child 1.
platform::GameObject* popupFrame(platform::GameObject* parent, const char* name, glm::vec2 size, const char* title) {
    platform::GameObject* root = ui::panel(parent, name, ui::stretch());
    // The veil takes every press, so nothing under the popup is reached.
    ui::image(root, "Mask", ui::stretch(), "Texture/Ui/common/white", kDim);
    platform::GameObject* page =
        &ui::image(root, "Page", ui::at({0.5f, 0.5f}, {0, 0}, size), "Texture/Ui/common/panel", kPageColour)->gameObject();
    ui::label(page, "Title", ui::at({0.5f, 1.0f}, {0, -56}, {460, 80}), title, 56, kWhite);
    return root;
}

void buildMainMenuScene(platform::World& world) {
    platform::GameObject* viewObj = world.createObject("MainMenuView");
    auto* view = viewObj->addComponent<MainMenuView>();
    buildPreview(world, *view);

    platform::GameObject* canvas = ui::canvas(nullptr, "Canvas");
    // Drawn through the camera like the ball popup's canvas, which then sorts above it.
    canvas->getComponent<platform::Canvas>()->setRenderMode(platform::Canvas::RenderMode::ScreenSpaceCamera);
    // The bars go into the safe area, but the popups below get the canvas itself so that their
    // veils reach the window's edges.
    platform::Button* start = buildMenuBars(ui::safeArea(canvas), *view);
    view->m_shopView = buildShop(canvas, *view);
    view->m_missonView = buildMissons(canvas);
    view->m_sysSetView = buildSysSetView(*canvas);
    view->m_statisticsView = buildStatisticsView(*canvas);
    buildHelpView(*canvas);
    buildTips(*canvas);
    buildUnlockToast(*canvas);

    // Every canvas of the menu, its popups' included, takes larger text when asked.
    for (platform::GameObject* root : world.roots())
        if (root->getComponent<platform::Canvas>()) root->addComponent<LargerText>();

    // Above everything of the menu: the first launch points at the start button.
    FirstLaunchGuide* guide = buildGuide(*canvas, *start->gameObject().getComponent<platform::Image>(),
                                         FirstLaunchGuide::kMenuStep, "menu.guideStart", {0, 440});
    // This listener is added beside the clickStartGame handler, so one press both starts the game
    // and completes the guide. The weak handle covers presses after the guide is gone.
    start->onClick().addListener([ref = platform::Ref<FirstLaunchGuide>(guide)] {
        if (FirstLaunchGuide* g = ref.get()) g->complete();
    });
}

}  // namespace gyro
