// The 51 ball models, their burst effects and the tube skin textures.

#include <memory>

#include "content/models/Looks.h"
#include "content/models/ModelPaths.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"

namespace gyro::content {
namespace {

// Moves the mesh into shared ownership, so many renderers can use one copy.
std::shared_ptr<platform::Mesh> sharedMesh(platform::Mesh mesh) { return std::make_shared<platform::Mesh>(std::move(mesh)); }

void buildBall(platform::GameObject& root, int ball) {
    // The meshes are built once, on the first call, and shared by later balls. They have unit
    // radius, so the scale set below is the radius itself.
    static const auto round = sharedMesh(platform::Mesh::sphere(1.0f, 16, 24));
    // So few divisions leave visible flat faces.
    static const auto faceted = sharedMesh(platform::Mesh::sphere(1.0f, 5, 7));
    static const auto ring = sharedMesh(platform::Mesh::ringSector(1.25f, 1.65f, 0.08f, 0.0f, 360.0f, 40));
    const BallLook look = ballLook(ball);
    // Ball 1 gets 0.8, ball 22 gets 0.8 / 50 = 0.016. The small range covers the same numbers as
    // the ringed and faceted shapes.
    const float size = kBallRadius * (ballBuiltSmall(ball) ? kSmallBuildScale : 1.0f);

    // The first child is the ball itself: the run screen puts its trigger and contacts there.
    platform::GameObject* body = root.createChild("Ball");
    body->transform().setLocalScale(glm::vec3(size));
    // Each build makes its own material, since the texture differs by ball while the mesh is
    // shared.
    auto mat = std::make_shared<platform::Material>("Game/Lit");
    mat->setMainTexture(ballTexture(ball));
    body->addComponent<platform::MeshRenderer>(look.shape == BallShape::Faceted ? faceted : round, mat);
    // The ring is a sibling of the ball, so it doesn't inherit the ball's scale and must be given
    // the same one. At size 0.8 it spans radii 1.0 to 1.32.
    if (look.shape == BallShape::Ringed) {
        platform::GameObject* r = root.createChild("Ring");
        r->transform().setLocalScale(glm::vec3(size));
        r->transform().setLocalEulerAngles({70.0f, 0.0f, 20.0f});
        auto ringMat = std::make_shared<platform::Material>("Game/Lit");
        ringMat->setColor(glm::vec4(look.accent, 1.0f));
        r->addComponent<platform::MeshRenderer>(ring, ringMat);
    }
}

// Two one-shot bursts, 72 particles in all. The sparks need their own child because their colour,
// speed and lifetime differ; they are faster and smaller and vanish after 0.6 s, before the main
// burst's 0.9 s. Their spread and gravity keep the component's defaults.
void buildBurst(platform::GameObject& root, int ball) {
    const BallLook look = ballLook(ball);
    auto* ps = root.addComponent<platform::ParticleSystem>();
    ps->startColor = glm::vec4(look.base, 1.0f);
    ps->burstCount = 48;
    ps->looping = false;
    ps->startSpeed = 7.0f;
    ps->startSize = 0.45f;
    ps->startLifetime = 0.9f;
    ps->spread = 1.0f;
    ps->gravity = 4.0f;
    auto* sparks = root.createChild("Sparks")->addComponent<platform::ParticleSystem>();
    sparks->startColor = glm::vec4(look.accent, 1.0f);
    sparks->burstCount = 24;
    sparks->looping = false;
    sparks->startSpeed = 11.0f;
    sparks->startSize = 0.2f;
    sparks->startLifetime = 0.6f;
}

const platform::ContentRegistrar balls{[] {
    // Numbers start at 1, as ballLook expects. The builders capture the number by value because
    // they can run after the loop has ended.
    for (int ball = 1; ball <= kBallCount; ++ball) {
        platform::Resources::registerPrefab(paths::ballModel(ball),
                                            [ball](platform::GameObject& root) { buildBall(root, ball); });
        platform::Resources::registerPrefab(paths::burstEffect(ball),
                                            [ball](platform::GameObject& root) { buildBurst(root, ball); });
    }
    // The texture is painted when the registered function is called, not during this loop.
    for (int skin = 1; skin <= kSkinCount; ++skin)
        platform::Resources::registerAsset(paths::skinTexture(skin), [skin] { return skinTexture(skin); });
}};

}  // namespace
}  // namespace gyro::content
