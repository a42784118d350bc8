/*
 * Reapplies one sorting rule every frame to the particle and mesh renderers below the object, so
 * effects added later are covered too.
 */
#include "ui/ParticalDepth.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace gyro {
namespace {

// With order 10, a renderer at 3 becomes 13 and stays there, while one at -25 passes -15, -5 and 5
// before resting at 15.
int raised(int current, int order) { return order < 0 ? order : current < order ? current + order : current; }

}  // namespace

void ParticalDepth::update() {
    for (platform::ParticleSystem* effect : gameObject().getComponentsInChildren<platform::ParticleSystem>()) {
        platform::GameObject& o = effect->gameObject();
        for (platform::ParticleSystem* ps : o.getComponentsInChildren<platform::ParticleSystem>())
            ps->sortingOrder = raised(ps->sortingOrder, order);
        for (platform::MeshRenderer* mr : o.getComponentsInChildren<platform::MeshRenderer>())
            mr->setSortingOrder(raised(mr->sortingOrder(), order));
    }
}

}  // namespace gyro
