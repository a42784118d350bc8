#include "ui/PageClosing.h"

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gyro::detail {

void closePage(platform::GameObject& page, TextsOnClose texts) {
    namespace tw = platform::tween;
    platform::World& world = page.world();
    constexpr float kFade = 0.17f;

    // Texts and particles first: with Vanish their objects go, and nothing below is faded
    // on an object that is about to be freed.
    if (texts == TextsOnClose::Vanish) {
        for (auto* ps : page.getComponentsInChildren<platform::ParticleSystem>(true)) world.destroy(&ps->gameObject());
        for (auto* t : page.getComponentsInChildren<platform::Text>(true)) world.destroy(&t->gameObject());
    } else {
        for (auto* ps : page.getComponentsInChildren<platform::ParticleSystem>(true)) world.destroy(ps);
        for (auto* t : page.getComponentsInChildren<platform::Text>(true)) tw::fade(*t, 0.0f, kFade);
    }
    for (auto* img : page.getComponentsInChildren<platform::Image>(true))
        if (!img->gameObject().destroyPending()) tw::fade(*img, 0.0f, kFade);

    platform::Transform* parentT = page.transform().parent();
    platform::GameObject* background = parentT ? &parentT->gameObject() : nullptr;
    platform::Image* dim = background ? background->getComponent<platform::Image>() : nullptr;

    auto shrink = tw::sequence(page).append(tw::scale(page.transform(), glm::vec3(0.5f, 0.5f, 0.0f), kFade));
    if (dim) shrink.append(tw::fade(*dim, 0.0f, 0.23f));

    // A page placed straight at the root has no background to take it along: it goes itself.
    platform::GameObject& doomed = background ? *background : page;
    tw::sequence(doomed).appendInterval(0.4f).appendCallback([ref = platform::Ref<platform::GameObject>(&doomed)] {
        if (platform::GameObject* o = ref.get()) o->world().destroy(o);
    });
}

}  // namespace gyro::detail
