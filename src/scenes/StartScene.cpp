/*
 * Builds the loading screen in one pass: a root object with the LoadView controller, a camera with
 * a dark blue background, and a canvas. The backdrop fills the whole window, while the emblem,
 * title and bar sit in the safe area. Siblings made later lie above earlier ones, so the order of
 * the calls is also the order of the layers. The builder sets no progress itself; it hands the
 * slider to LoadView, its only link to the widgets made here.
 */
#include "scenes/StartScene.h"

#include "frame/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "screens/LoadView.h"

namespace gyro {

void buildStartScene(platform::World& world) {
    // The scene's root carries the loading screen's controller.
    platform::GameObject* root = world.createObject(kStartScene);
    auto* view = root->addComponent<LoadView>();

    platform::GameObject* camObj = world.createObject("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<platform::Camera>();
    cam->backgroundColor = {0.04f, 0.06f, 0.19f, 1.0f};

    platform::GameObject* window = ui::canvas(nullptr, "Canvas");
    ui::image(window, "Background", ui::stretch(), "Texture/Ui/load/bg")->setRaycastTarget(false);
    platform::GameObject* canvas = ui::safeArea(window);

    // The emblem turns slowly, like the tube in a run.
    platform::Image* emblem = ui::image(canvas, "Emblem", ui::at({0.5f, 0.5f}, {0, 40}, {440, 440}), "Texture/Ui/load/emblem");
    emblem->setRaycastTarget(false);
    // Each loop adds a full turn of -360 degrees in 8 seconds, so it ends at the angle where it
    // began and the repeat shows no jump. The ease must stay linear: any other would slow or rush
    // the emblem once a turn.
    platform::tween::rotateLocal(emblem->transform(), {0.0f, 0.0f, -360.0f}, 8.0f, platform::tween::RotateMode::Add)
        .ease(platform::tween::Ease::Linear)
        .loops(platform::tween::kForever);

    // The title: a dark offset copy under the lettering gives it depth.
    const ui::Place title = ui::at({0.5f, 1.0f}, {0, -250}, {680, 170});
    ui::Place shadow = title;
    // The copy lands at (5, -257) against the title's (0, -250), and is made first so that the
    // title covers it.
    shadow.position += glm::vec2(5.0f, -7.0f);
    ui::text(canvas, "TitleShadow", shadow, "Gyrotube", 130, {0.02f, 0.02f, 0.10f, 0.85f});
    ui::text(canvas, "Title", title, "Gyrotube", 130, {1.0f, 0.84f, 0.28f, 1.0f});
    ui::label(canvas, "Tagline", ui::at({0.5f, 1.0f}, {0, -360}, {680, 60}), "start.tagline", 38, {0.70f, 0.85f, 1.0f, 1.0f});

    // The bar: a groove with a fill the slider stretches.
    platform::GameObject* barObj = ui::panel(canvas, "mSlider", ui::at({0.5f, 0.0f}, {0, 230}, {540, 40}));
    ui::image(barObj, "Background", ui::stretch(), "Texture/Ui/load/bar_bg")->setRaycastTarget(false);
    // The inset of 5 becomes a size delta of -10 on both axes, so in the 540 x 40 bar the fill
    // gets 530 x 30 and the groove shows round it.
    platform::GameObject* fillArea = ui::panel(barObj, "Fill Area", ui::stretch({0, 0}, {1, 1}, {5, 5}));
    platform::Image* fill = ui::image(fillArea, "Fill", ui::stretch(), "Texture/Ui/load/bar_fill");
    fill->setRaycastTarget(false);
    auto* slider = barObj->addComponent<platform::Slider>();
    slider->setFillRect(fill->gameObject().getComponent<platform::RectTransform>());
    slider->setInteractable(false);
    // The bar starts empty without telling any listener of a change.
    slider->setValueWithoutNotify(0.0f);
    view->mSlider = slider;
    ui::label(canvas, "Loading", ui::at({0.5f, 0.0f}, {0, 300}, {400, 60}), "common.loading", 40, {0.86f, 0.90f, 1.0f, 1.0f});
}

}  // namespace gyro
