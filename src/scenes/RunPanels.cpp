// The panels of the run scene: the fail screen, the prize wheel, the pause panel and the
// challenge-complete panel, each a veil over the whole window with its content in the
// portrait safe area.

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/MainView.h"
#include "scenes/RunScene.h"
#include "scenes/UiBuild.h"
#include "screens/CompleteView.h"
#include "screens/FailView.h"
#include "screens/PauseView.h"
#include "screens/WatchView.h"
#include "screens/WinView.h"

namespace gyro {
namespace {

using ui::kPanelSprite;
using ui::kWhiteSprite;
constexpr const char* kCircle = "Texture/Ui/common/circle";
constexpr const char* kRing = "Texture/Ui/common/ring";
constexpr const char* kCardSprite = "Texture/Ui/run/card";
constexpr const char* kButton = "Texture/Ui/run/button";
// Also the picture of the star on the complete panel and in the wheel's hub, so a new path here
// changes those as well as the coin beside the prize.
constexpr const char* kCoin = "Texture/Ui/run/coin";
constexpr const char* kAdvert = "Texture/Ui/run/advert";
constexpr const char* kRays = "Texture/Ui/run/rays";

constexpr platform::Color kRunGold{1.0f, 0.82f, 0.22f, 1.0f};
constexpr platform::Color kGreen{0.22f, 0.78f, 0.36f, 1.0f};
constexpr platform::Color kBlue{0.25f, 0.55f, 0.95f, 1.0f};
constexpr platform::Color kOrange{1.0f, 0.55f, 0.12f, 1.0f};
constexpr platform::Color kCard{0.11f, 0.13f, 0.27f, 1.0f};  // opaque: the run never shows through a card

// A big tinted button with a caption, and an advert badge when it shows an advert.
platform::Button* bigButton(platform::GameObject* parent, const std::string& name, const ui::Place& place, platform::Color color,
                            const std::string& caption, bool advert, std::function<void()> onClick) {
    // The callers choose only colour, caption and handler, and the sprite is shared, so a change
    // to it reaches the buttons of all panels here.
    platform::Button* b = ui::button(parent, name, place, kButton, color, std::move(onClick));
    platform::GameObject* o = &b->gameObject();
    // The label has to stay the button's first child, ahead of the badge: buildWatchBar fetches it
    // as child 0 to give its view the caption.
    platform::Text* label = ui::label(o, "Label", ui::stretch({0, 0}, {1, 1}, {0, 8}), caption, 46);
    if (advert) {
        // The badge is 56 wide and centred 52 from the left edge, so it covers 24 to 80. Moving
        // the label 28 to the right centres the caption in the space that remains.
        label->gameObject().getComponent<platform::RectTransform>()->setAnchoredPosition({28, 0});
        ui::image(o, "AdIcon", ui::at({0.0f, 0.5f}, {52, 2}, {56, 42}), kAdvert);
    }
    return b;
}

// A click handler that calls the panel's method while the panel lives.
template <class View>
std::function<void()> call(View* view, void (View::*handler)()) {
    // The method is kept as a member pointer and called on whatever the Ref yields at press time,
    // so no raw view pointer outlives the builder.
    return [ref = platform::Ref<View>(view), handler] {
        if (View* v = ref.get()) (v->*handler)();
    };
}

}  // namespace

// The fail panel does not store itself in the main view, unlike the pause and complete panels.
// Whoever calls this has to put the returned root in m_faileView before buildWheelPanel runs,
// since that builder looks there.
platform::GameObject* buildFailPanel(platform::GameObject& canvas, MainView&) {
    platform::GameObject* root = ui::panel(&canvas, "m_faileView", ui::stretch());
    auto* view = root->addComponent<FailView>();
    // The dimming image is a child of the root and not of the safe area, so it covers the window
    // to its edges.
    ui::image(root, "Dim", ui::stretch(), kWhiteSprite, {0.02f, 0.02f, 0.08f, 0.72f});
    platform::GameObject* panel = ui::safeArea(root);

    // The card with the run's result.
    platform::GameObject* card =
        &ui::image(panel, "Bg", ui::at({0.5f, 0.5f}, {0, 180}, {620, 700}), kCardSprite, kCard)->gameObject();
    ui::image(card, "Header", ui::at({0.5f, 1.0f}, {0, -60}, {620, 120}), "Texture/Ui/run/cardtop", {0.90f, 0.22f, 0.27f, 1.0f});
    ui::label(card, "Title", ui::at({0.5f, 1.0f}, {0, -60}, {600, 100}), "fail.title", 64);

    ui::image(card, "BallGlow", ui::at({0.5f, 1.0f}, {0, -215}, {230, 230}), kRays, {1.0f, 0.9f, 0.5f, 0.55f});
    // The ball's picture and the glow share one centre, 215 below the card's top, so they must be
    // moved together.
    view->m_ballSp = ui::image(card, "m_ballSp", ui::at({0.5f, 1.0f}, {0, -215}, {150, 150}), kCircle);

    ui::label(card, "ScoreCaption", ui::at({0.5f, 0.5f}, {0, 40}, {400, 50}), "fail.score", 34, {0.7f, 0.75f, 0.95f, 1.0f});
    view->m_scoreTxt = ui::text(card, "m_scoreTxt", ui::at({0.5f, 0.5f}, {0, -40}, {500, 130}), "0", 120);
    view->m_scoreMaxTxt = ui::text(card, "m_scoreMaxTxt", ui::at({0.5f, 0.5f}, {0, -125}, {560, 50}), "", 36, kRunGold);

    // The level badge and the experience bar.
    platform::GameObject* lvRow = ui::panel(card, "Level", ui::at({0.5f, 0.0f}, {0, 95}, {540, 100}));
    ui::image(lvRow, "LvBadge", ui::at({0.0f, 0.5f}, {50, 0}, {96, 96}), kCircle, kRunGold);
    ui::image(lvRow, "LvRing", ui::at({0.0f, 0.5f}, {50, 0}, {96, 96}), kRing, {0.75f, 0.45f, 0.05f, 1.0f});
    view->m_lvTxt = ui::text(lvRow, "m_lvTxt", ui::at({0.0f, 0.5f}, {50, 0}, {90, 80}), "1", 46, {0.25f, 0.12f, 0.02f, 1.0f});
    // In a row 540 wide the bar runs from 145 to 535, and the badge ends at 98, which leaves 47
    // between them.
    platform::GameObject* barObj = ui::panel(lvRow, "m_lvSlider", ui::at({1.0f, 0.5f}, {-200, 0}, {390, 34}));
    ui::image(barObj, "Background", ui::stretch(), kPanelSprite, {0.0f, 0.0f, 0.0f, 0.45f});
    platform::GameObject* fillArea = ui::panel(barObj, "Fill Area", ui::stretch({0, 0}, {1, 1}, {4, 4}));
    platform::Image* fill = ui::image(fillArea, "Fill", ui::stretch(), kPanelSprite, {0.35f, 0.85f, 1.0f, 1.0f});
    auto* slider = barObj->addComponent<platform::Slider>();
    slider->setFillRect(fill->gameObject().getComponent<platform::RectTransform>());
    // The bar shows the experience and takes no input, so a press cannot change it.
    slider->setInteractable(false);
    view->m_lvSlider = slider;

    // Shown on a level-up: a burst behind the badge and the caption.
    platform::GameObject* lvEf = ui::panel(card, "m_lvEf", ui::at({0.5f, 0.0f}, {0, 95}, {540, 100}));
    ui::image(lvEf, "Rays", ui::at({0.0f, 0.5f}, {50, 0}, {220, 220}), kRays, {1.0f, 0.85f, 0.3f, 0.8f});
    ui::label(lvEf, "Caption", ui::at({1.0f, 0.5f}, {-200, 48}, {390, 50}), "fail.levelUp", 40, kRunGold);
    lvEf->setActive(false);
    view->m_lvEf = lvEf;

    // The ways on: revive (endless runs, once), the prize wheel after a level-up, home.
    view->m_saveBtn = bigButton(panel, "m_saveBtn", ui::at({0.5f, 0.5f}, {0, -270}, {480, 120}), kGreen, "fail.revive", true,
                                call(view, &FailView::clickSave));
    platform::Button* wheelBtn = bigButton(panel, "m_zhuanPanBg", ui::at({0.5f, 0.5f}, {0, -405}, {480, 120}), kOrange,
                                           "wheel.title", false, call(view, &FailView::clickZhuanPan));
    // The view holds the button's image, not the button. The whole object starts hidden, which
    // takes the label and the press area with it.
    view->m_zhuanPanBg = wheelBtn->gameObject().getComponent<platform::Image>();
    wheelBtn->gameObject().setActive(false);
    bigButton(panel, "clickHome", ui::at({0.5f, 0.5f}, {-165, -535}, {300, 100}), kBlue, "common.home", false,
              call(view, &FailView::clickHome));
    bigButton(panel, "clickRetry", ui::at({0.5f, 0.5f}, {165, -535}, {300, 100}), kGreen, "fail.retry", false,
              call(view, &FailView::clickRetry));

    root->setActive(false);
    return root;
}

// The root stays active and only the bar inside is switched off, so WatchView is on an active
// object while nothing of it shows. There is no dimming image either, so the run behind stays in
// full view.
platform::GameObject* buildWatchBar(platform::GameObject& canvas) {
    platform::GameObject* root = ui::panel(&canvas, "m_watchView", ui::stretch());
    auto* view = root->addComponent<WatchView>();
    platform::GameObject* panel = ui::safeArea(root);
    platform::GameObject* bar = ui::panel(panel, "m_bar", ui::at({0.5f, 0.0f}, {0, 150}, {700, 240}));
    view->m_bar = bar;
    ui::image(bar, "Bg", ui::stretch(), kCardSprite, kCard);
    view->m_stateTxt = ui::label(bar, "m_stateTxt", ui::at({0.5f, 1.0f}, {0, -40}, {680, 60}), "watch.replay", 32, kRunGold);
    // The four buttons are 160 wide and 170 apart, leaving 10 between them; the outer ones reach
    // 335 from the centre of a bar that reaches 350.
    auto small = [&](const char* name, float x, platform::Color c, const char* caption, void (WatchView::*fn)()) {
        return bigButton(bar, name, ui::at({0.5f, 0.0f}, {x, 70}, {160, 100}), c, caption, false, call(view, fn));
    };
    platform::Button* speed = small("clickWatchSpeed", -255, kBlue, "watch.speed1", &WatchView::clickWatchSpeed);
    // Child 0 is the label bigButton adds first. The view keeps the caption's text for speed and
    // pause, the two buttons whose captions it needs to reach.
    view->m_speedTxt = speed->gameObject().transform().child(0)->gameObject().getComponent<platform::Text>();
    platform::Button* pause = small("clickWatchPause", -85, kGreen, "watch.pause", &WatchView::clickWatchPause);
    view->m_pauseTxt = pause->gameObject().transform().child(0)->gameObject().getComponent<platform::Text>();
    small("clickWatchRestart", 85, kOrange, "watch.again", &WatchView::clickWatchRestart);
    small("clickWatchLeave", 255, kBlue, "common.home", &WatchView::clickWatchLeave);
    bar->setActive(false);
    return root;
}

// Links both ways: the view gets the main view, and the main view gets this panel's root, so the
// caller need not store the result.
platform::GameObject* buildPausePanel(platform::GameObject& canvas, MainView& mainView) {
    platform::GameObject* root = ui::panel(&canvas, "m_pauseView", ui::stretch());
    auto* view = root->addComponent<PauseView>();
    view->m_mainView = &mainView;
    ui::image(root, "Dim", ui::stretch(), kWhiteSprite, {0.02f, 0.02f, 0.08f, 0.72f});
    platform::GameObject* panel = ui::safeArea(root);
    platform::GameObject* card =
        &ui::image(panel, "Bg", ui::at({0.5f, 0.5f}, {0, 40}, {560, 600}), kCardSprite, kCard)->gameObject();
    ui::image(card, "Header", ui::at({0.5f, 1.0f}, {0, -60}, {560, 120}), "Texture/Ui/run/cardtop", kBlue);
    ui::label(card, "Title", ui::at({0.5f, 1.0f}, {0, -60}, {540, 100}), "pause.title", 64);

    // Both buttons hang from one panel that the view holds, so a single switch hides or shows them
    // together and leaves the card and title alone.
    platform::GameObject* buttons = ui::panel(card, "m_buttons", ui::stretch());
    view->m_buttons = buttons;
    view->m_resumeBtn = bigButton(buttons, "clickResume", ui::at({0.5f, 0.5f}, {0, 10}, {420, 120}), kGreen, "pause.resume",
                                  false, call(view, &PauseView::clickResume));
    bigButton(buttons, "clickHome", ui::at({0.5f, 0.5f}, {0, -160}, {420, 110}), kBlue, "common.home", false,
              call(view, &PauseView::clickHome));

    // The number is a child of the card, not of m_buttons, so it can show while the buttons are
    // hidden. It covers -190 to 70, the same area as both buttons, so the two are not to be shown
    // at once.
    view->m_countTxt = ui::text(card, "m_countTxt", ui::at({0.5f, 0.5f}, {0, -60}, {300, 260}), "3", 200, kRunGold);
    view->m_countTxt->gameObject().setActive(false);

    mainView.m_pauseView = root;
    root->setActive(false);
    return root;
}

// Links itself to the main view in both directions, as the pause panel does.
platform::GameObject* buildCompletePanel(platform::GameObject& canvas, MainView& mainView) {
    platform::GameObject* root = ui::panel(&canvas, "m_completeView", ui::stretch());
    auto* view = root->addComponent<CompleteView>();
    view->m_mainView = &mainView;
    ui::image(root, "Dim", ui::stretch(), kWhiteSprite, {0.02f, 0.02f, 0.08f, 0.72f});
    platform::GameObject* panel = ui::safeArea(root);
    platform::GameObject* card =
        &ui::image(panel, "Bg", ui::at({0.5f, 0.5f}, {0, 80}, {600, 620}), kCardSprite, kCard)->gameObject();
    // The view keeps the card's rectangle. The two buttons are children of the panel and not of
    // the card, so moving or scaling the card leaves them where they are.
    view->m_card = card->getComponent<platform::RectTransform>();
    ui::image(card, "Header", ui::at({0.5f, 1.0f}, {0, -60}, {600, 120}), "Texture/Ui/run/cardtop", kGreen);
    ui::label(card, "Title", ui::at({0.5f, 1.0f}, {0, -60}, {580, 100}), "complete.title", 54);
    ui::image(card, "Glow", ui::at({0.5f, 0.5f}, {0, 60}, {260, 260}), kRays, {1.0f, 0.9f, 0.5f, 0.55f});
    ui::image(card, "Star", ui::at({0.5f, 0.5f}, {0, 60}, {130, 130}), kCoin);
    view->m_levelTxt = ui::text(card, "m_levelTxt", ui::at({0.5f, 0.5f}, {0, -110}, {560, 70}), "", 48, kRunGold);

    // The card ends at -230 and the buttons begin at -280, which leaves 50 free below it. Home and
    // next are 300 wide at 165 on either side of the middle, so 30 separates them.
    view->m_nextBtn = bigButton(panel, "clickNext", ui::at({0.5f, 0.5f}, {165, -335}, {300, 110}), kGreen, "complete.next", false,
                                call(view, &CompleteView::clickNext));
    view->m_homeBtn = bigButton(panel, "clickHome", ui::at({0.5f, 0.5f}, {-165, -335}, {300, 110}), kBlue, "common.home", false,
                                call(view, &CompleteView::clickHome));

    mainView.m_completeView = root;
    root->setActive(false);
    return root;
}

// Build this after the fail panel, because the last step links the two. The root is only returned;
// nothing here stores it in the main view.
platform::GameObject* buildWheelPanel(platform::GameObject& canvas, MainView& mainView) {
    platform::GameObject* root = ui::panel(&canvas, "m_winView", ui::stretch());
    auto* view = root->addComponent<WinView>();
    ui::image(root, "Dim", ui::stretch(), kWhiteSprite, {0.10f, 0.03f, 0.20f, 0.88f});
    platform::GameObject* panel = ui::safeArea(root);
    ui::label(panel, "Title", ui::at({0.5f, 1.0f}, {0, -95}, {680, 110}), "wheel.title", 78, kRunGold);
    ui::label(panel, "Hint", ui::at({0.5f, 1.0f}, {0, -175}, {680, 60}), "wheel.hint", 36, {0.9f, 0.85f, 1.0f, 1.0f});

    // The wheel: the disc turns with its prize labels; the glow, hub and pointer stay.
    const glm::vec2 centre{0.0f, 70.0f};
    constexpr float size = 580.0f;
    ui::image(panel, "Glow", ui::at({0.5f, 0.5f}, centre, {760, 760}), kRays, {1.0f, 0.8f, 0.35f, 0.45f});
    platform::GameObject* wheel =
        &ui::image(panel, "m_zhuanpan", ui::at({0.5f, 0.5f}, centre, {size, size}), "Texture/Ui/run/wheel")->gameObject();
    view->m_zhuanpan = wheel;
    // With a size of 580 the labels' centres lie 197.2 from the middle. The 70 high texts then
    // reach about 232, well inside the rim at 290.
    constexpr float labelRadius = 0.34f * size;
    // The labels are children of the wheel, so turning the wheel carries them along. Their count
    // and numbers come from m_coins, which keeps the texts in step with the prizes.
    for (std::size_t i = 0; i < WinView::m_coins.size(); ++i) {
        // Sector i sits at 90 - 45 i degrees, so a turn of 45 i degrees brings it to the top.
        const float deg = 90.0f - WinView::kSectorDegrees * static_cast<float>(i);
        const float rad = deg * std::numbers::pi_v<float> / 180.0f;
        // Sector 0 lands at (0, 197.2), straight up, and sector 2, at 0 degrees, lands at (197.2,
        // 0) on the right, so the index runs clockwise from the top.
        const glm::vec2 pos{labelRadius * std::cos(rad), labelRadius * std::sin(rad)};
        platform::Text* label = ui::text(wheel, "Prize" + std::to_string(i), ui::at({0.5f, 0.5f}, pos, {150, 70}),
                                         std::to_string(WinView::m_coins[i]), 52);
        // Each label leans with its sector: 0 degrees for sector 0, -45 for sector 1, -90 for
        // sector 2. The turn that brings a sector to the top cancels this, so the prize under the
        // pointer reads upright.
        label->gameObject().transform().setLocalEulerAngles({0.0f, 0.0f, deg - 90.0f});
    }
    ui::image(panel, "Hub", ui::at({0.5f, 0.5f}, centre, {110, 110}), kCircle, kRunGold);
    ui::image(panel, "HubStar", ui::at({0.5f, 0.5f}, centre, {70, 70}), kCoin);
    // The pointer's centre is 10 below the rim's top, at 280 from the middle. Being 112 high, it
    // reaches from 224 to 336 and so overlaps the rim at 290 on both sides.
    ui::image(panel, "Pointer", ui::at({0.5f, 0.5f}, centre + glm::vec2(0.0f, size / 2.0f - 10.0f), {84, 112}),
              "Texture/Ui/run/pointer");

    // Spin, and in its place after the spin the prize counter.
    view->m_zhuanBtn = bigButton(panel, "m_zhuanBtn", ui::at({0.5f, 0.5f}, {0, -305}, {440, 130}), kGreen, "wheel.spin", false,
                                 call(view, &WinView::clickZhuan));
    // It has the same centre as the spin button and is slightly larger, 460 by 140 against 440 by
    // 130, so the two are meant to take turns in one place.
    platform::GameObject* addBg =
        &ui::image(panel, "m_addBg", ui::at({0.5f, 0.5f}, {0, -305}, {460, 140}), kCardSprite, {0.0f, 0.0f, 0.0f, 0.45f})
             ->gameObject();
    ui::image(addBg, "Coin", ui::at({0.0f, 0.5f}, {80, 0}, {84, 84}), kCoin);
    view->m_addVal = ui::text(addBg, "m_addVal", ui::at({0.5f, 0.5f}, {40, 0}, {300, 120}), "0", 96, kRunGold);
    addBg->setActive(false);
    view->m_addBg = addBg;

    view->m_dblBtn = bigButton(panel, "m_dblBtn", ui::at({0.5f, 0.5f}, {-160, -470}, {300, 116}), kOrange, "wheel.double", true,
                               call(view, &WinView::clickDblGet));
    bigButton(panel, "clickHome", ui::at({0.5f, 0.5f}, {160, -470}, {300, 116}), kBlue, "common.home", false,
              call(view, &WinView::clickHome));

    // The fail screen's wheel button opens this panel.
    if (platform::GameObject* fail = mainView.m_faileView.get())
        if (auto* failView = fail->getComponent<FailView>()) failView->m_zhuanPan = root;

    root->setActive(false);
    return root;
}

}  // namespace gyro
