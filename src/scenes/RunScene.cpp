#include "scenes/RunScene.h"

#include <algorithm>

#include "content/segments/TubeGeometry.h"
#include "frame/LocalizedText.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Interpolation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/CoinFlight.h"
#include "run/HighContrastHud.h"
#include "run/MainView.h"
#include "run/MoveAnimation.h"
#include "run/PlayArea.h"
#include "scenes/GuideBuild.h"
#include "scenes/UiBuild.h"
#include "screens/FirstLaunchGuide.h"
#include "services/AudioManager.h"
#include "ui/LargerText.h"
#include "ui/UIEventListener.h"

namespace gyro {

void buildRunScene(platform::World& world) {
    // The carrier runs along the tube's axis; the ball root sits off the axis, so turning the
    // carrier moves the ball round the tube. The camera rides on the axis with the carrier and
    // turns with it: on screen the ball stays put and the tube turns round it.
    platform::GameObject* trapRoot = world.createObject("m_trapRoot");
    platform::GameObject* carrier = world.createObject("m_ballBgObj");
    carrier->addComponent<MoveAnimation>();
    carrier->addComponent<platform::FixedStepInterpolation>();  // after the mover: records its steps
    platform::GameObject* ballRoot = carrier->createChild("m_ballObjRoot");
    ballRoot->transform().setLocalPosition({0.0f, -content::kBallOrbit, 0.0f});
    platform::GameObject* runEf = ballRoot->createChild("m_ballRunEf");
    runEf->transform().setLocalPosition({0.0f, 0.0f, -0.6f});
    auto* trail = runEf->addComponent<platform::ParticleSystem>();
    trail->emissionRate = 45.0f;
    trail->startSpeed = 0.6f;
    trail->startSize = 0.55f;
    trail->startLifetime = 0.45f;
    trail->spread = 0.4f;

    platform::GameObject* camObj = carrier->createChild("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setLocalPosition({0.0f, 0.6f, -10.0f});
    camObj->transform().setLocalEulerAngles({6.0f, 0.0f, 0.0f});
    auto* cam = camObj->addComponent<platform::Camera>();
    cam->fieldOfView = 62.0f;
    cam->farClip = 600.0f;
    auto* follow = camObj->addComponent<CameraFlow>();
    follow->target = carrier;

    platform::GameObject* viewObj = world.createObject("MainView");
    auto* view = viewObj->addComponent<MainView>();
    view->m_trapRoot = trapRoot;
    view->m_ballBgObj = carrier;
    view->m_ballObjRoot = ballRoot;
    view->m_ballRunEf = runEf;

    platform::GameObject* window = ui::canvas(nullptr, "Canvas");
    // The input area first, so every other element lies above it; it takes drags anywhere in
    // the window, the HUD keeps to the safe area.
    platform::Image* area = ui::image(window, "TouchArea", ui::stretch(), "Texture/Ui/common/white", {1, 1, 1, 0});
    area->gameObject().addComponent<PlayArea>()->m_view = view;
    platform::GameObject* canvas = ui::safeArea(window);

    // The points and the challenge progress sit over the tube in dark ink; the run screen
    // turns them white on the dark tube skins. Each label has a dark plate behind it, shown
    // only with the high-contrast HUD.
    auto* contrast = viewObj->addComponent<HighContrastHud>();
    auto label = [contrast](platform::GameObject* parent, const std::string& name, const ui::Place& place,
                            const std::string& content, int size, platform::Color colour) {
        platform::Image* plate = ui::image(parent, name + "Plate", place, "Texture/Ui/common/panel", HighContrastHud::kPlate);
        plate->setRaycastTarget(false);
        plate->gameObject().setActive(false);
        platform::Text* t = ui::text(parent, name, place, content, size, colour);
        contrast->m_texts.emplace_back(t);
        contrast->m_plates.emplace_back(plate);
        return t;
    };
    const platform::Color ink{0.16f, 0.18f, 0.24f, 1.0f};
    const platform::Color white{1, 1, 1, 1};
    view->m_scoreTxt = label(canvas, "m_scoreTxt", ui::at({0.5f, 1.0f}, {0, -150}, {400, 120}), "0", 96, ink);
    platform::GameObject* coins = ui::panel(canvas, "Coins", ui::at({1.0f, 1.0f}, {-110, -60}, {180, 64}));
    ui::image(coins, "CoinIcon", ui::at({0.0f, 0.5f}, {28, 0}, {44, 44}), "Texture/Ui/common/circle", {1.0f, 0.82f, 0.15f, 1.0f});
    view->m_coinTxt = label(coins, "m_coinTxt", ui::at({0.5f, 0.5f}, {24, 0}, {120, 60}), "0", 44, white);

    // Challenge progress: the bar with the current and next challenge numbers. A challenge hides
    // the points, so the bar takes their place, below the coins.
    platform::GameObject* barObj = ui::panel(canvas, "m_misSlider", ui::at({0.5f, 1.0f}, {0, -150}, {460, 28}));
    contrast->m_barTrack = ui::image(barObj, "Background", ui::stretch(), "Texture/Ui/common/panel", {0, 0, 0, 0.25f});
    platform::GameObject* fillArea = ui::panel(barObj, "Fill Area", ui::stretch({0, 0}, {1, 1}, {4, 4}));
    platform::Image* fill = ui::image(fillArea, "Fill", ui::stretch(), "Texture/Ui/common/panel", {1.0f, 0.84f, 0.2f, 1.0f});
    auto* slider = barObj->addComponent<platform::Slider>();
    slider->setFillRect(fill->gameObject().getComponent<platform::RectTransform>());
    slider->setInteractable(false);
    view->m_misSlider = slider;
    view->m_misSLv = label(barObj, "m_misSLv", ui::at({0.0f, 0.5f}, {-40, 0}, {64, 64}), "1", 40, white);
    view->m_misNLv = label(barObj, "m_misNLv", ui::at({1.0f, 0.5f}, {40, 0}, {64, 64}), "2", 40, white);
    view->m_sliVal = label(barObj, "m_sliVal", ui::at({0.5f, 0.0f}, {0, -34}, {200, 40}), "0%", 30, ink);

    // The challenge start overlay: a hint with a swinging hand; the first touch starts the run.
    platform::GameObject* overlay = ui::panel(canvas, "m_mainMenuView", ui::stretch());
    LocalizedText::show(*label(overlay, "Hint", ui::at({0.5f, 0.3f}, {0, 120}, {600, 80}), "", 40, white), "run.startHint");
    platform::Image* hand = ui::image(overlay, "m_finger", ui::at({0.5f, 0.3f}, {0, 0}, {120, 120}), "Texture/Ui/run/hand");
    // The hand shows where to tap: a tap on it must reach the input area below.
    hand->setRaycastTarget(false);
    view->m_finger = &hand->gameObject();
    overlay->setActive(false);
    view->m_mainMenuView = overlay;

    // The texts over the tube keep their colours and get an outline in the contrasting black or
    // white, so they read on every skin and over every obstacle whatever colour the run gives them.
    for (platform::Text* t :
         {view->m_scoreTxt.get(), view->m_coinTxt.get(), view->m_misSLv.get(), view->m_misNLv.get(), view->m_sliVal.get()})
        t->setOutline(std::max(2.0f, 0.05f * static_cast<float>(t->fontSize())));
    for (platform::Text* t : overlay->getComponentsInChildren<platform::Text>(true)) t->setOutline(2.0f);

    // Gems picked up fly to the coin counter.
    platform::GameObject* flights = ui::panel(window, "m_coinFlight", ui::stretch());
    flights->addComponent<CoinFlight>()->m_target =
        coins->transform().find("CoinIcon")->gameObject().getComponent<platform::RectTransform>();

    // The first run shows where to swipe: the play area below the HUD, with a hand that
    // swings from side to side. The first release of a touch there completes the step.
    platform::Image* swipe =
        ui::image(canvas, "SwipeArea", ui::stretch({0.04f, 0.1f}, {0.96f, 0.7f}), "Texture/Ui/common/white", {1, 1, 1, 0});
    swipe->setRaycastTarget(false);
    FirstLaunchGuide* guide = buildGuide(*window, *swipe, FirstLaunchGuide::kRunStep, "run.guideSteer", {0, 330});
    platform::Image* swing =
        ui::image(guide->m_overlay.get(), "GuideHand", ui::at({0.5f, 0.25f}, {-140, 0}, {120, 120}), "Texture/Ui/run/hand");
    swing->setRaycastTarget(false);
    platform::tween::moveLocalX(swing->transform(), 140.0f, 0.9f)
        .ease(platform::tween::Ease::InOutSine)
        .loops(platform::tween::kForever);
    Util::UIEventListener::Get(&area->gameObject())->onUp = [ref =
                                                                 platform::Ref<FirstLaunchGuide>(guide)](platform::GameObject*) {
        if (FirstLaunchGuide* g = ref.get()) g->complete();
    };

    view->m_faileView = buildFailPanel(*window, *view);
    view->m_winView = buildWheelPanel(*window, *view);
    platform::GameObject* pausePanel = buildPausePanel(*window, *view);
    platform::GameObject* completePanel = buildCompletePanel(*window, *view);
    // The run's panels are menus too: they take larger text when asked; the HUD keeps its size.
    for (platform::GameObject* panel : {view->m_faileView.get(), view->m_winView.get(), pausePanel, completePanel})
        panel->addComponent<LargerText>();
    buildTips(*window);
    buildUnlockToast(*window);
    buildWatchBar(*window);
}

}  // namespace gyro
