/*
 * Hides a page and its parent's dimming image in awake, then runs the tweens that show both in
 * start. SecPage has to be set before awake: a page set later would skip the hiding and grow from
 * whatever scale it already had.
 */
#include "ui/SecPagePop.h"

#include <glm/glm.hpp>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace gyro {
namespace {

// Null when the page has no parent or the parent has no image; both callers then skip the dimming
// and still scale the page.
platform::Image* parentImage(platform::GameObject& page) {
    platform::Transform* parent = page.transform().parent();
    return parent ? parent->gameObject().getComponent<platform::Image>() : nullptr;
}

}  // namespace

void SecPagePop::awake() {
    platform::GameObject* page = SecPage.get();
    if (!page) return;
    page->transform().setLocalScale(glm::vec3(0.0f));
    if (platform::Image* dim = parentImage(*page)) platform::tween::fade(*dim, 0.0f, 0.0f);
}

void SecPagePop::start() {
    platform::GameObject* page = SecPage.get();
    if (!page) return;
    namespace tw = platform::tween;
    // The steps run one after the other, 0.17 s up and 0.1 s back, 0.27 s in all, while the
    // dimming below runs beside them for 0.23 s.
    tw::sequence(*page)
        .append(tw::scale(page->transform(), glm::vec3(1.1f), 0.17f))
        .append(tw::scale(page->transform(), glm::vec3(1.0f), 0.1f));
    if (platform::Image* dim = parentImage(*page)) tw::fade(*dim, 0.7f, 0.23f);
}

void SecPagePop::onCloned(const platform::CloneMap& map) { SecPage = map.remap(SecPage); }

}  // namespace gyro
