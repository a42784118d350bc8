/*
 * Dresses one tube segment in a skin texture and brings its obstacles in by two steps. start()
 * turns the obstacle group to its placed angle and switches the walls off; ShowTrap() later
 * switches them on, may add a turning motion and may drop in a gem. Two hub events also reach a
 * segment that has the parts for them: one shows the finish effect, the other applies the wall
 * patterns again. onDestroy() detaches both.
 */
#include "run/TunnelView.h"

#include <cmath>
#include <string>

#include "run/RunPaths.h"
#include "frame/EventsMgr.h"
#include "frame/ResourcesLoad.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "run/MainView.h"
#include "run/ObstacleMotions.h"
#include "run/RunEvents.h"
#include "services/Accessibility.h"

namespace gyro {

void TunnelView::onCloned(const platform::CloneMap& map) {
    m_trapObj = map.remap(m_trapObj);
    m_efObj = map.remap(m_efObj);
    m_MeshRenderer = map.remap(m_MeshRenderer);
    for (auto& r : m_TrapMeshRenderer) r = map.remap(r);
    for (auto& p : m_TrapPatterns) p = map.remap(p);
}

void TunnelView::applySkin(std::int32_t skin) {
    m_textureInd = skin;
    if (platform::MeshRenderer* tube = m_MeshRenderer.get())
        tube->material().setMainTexture(ResourcesLoad::Load<platform::Texture>(paths::skinTexture(m_textureInd)));
}

// Only segments with a finish effect listen for it, but every segment detaches when it goes:
// the key is registered first, so that detach finds it rather than warning once per segment.
void TunnelView::awake() {
    Engine::EventsMgr& hub = Engine::EventsMgr::Instance();
    if (!hub.HasKey(kEventTunnelEfShow)) hub.AddDelegate(kEventTunnelEfShow);
    if (!hub.HasKey(kAccessibilityChanged)) hub.AddDelegate(kAccessibilityChanged);
}

void TunnelView::start() {
    // A segment of the run wears the run's skin (a replay's own); the menu's preview the player's.
    applySkin(GameManager::Instance().tubeSkin());
    if (platform::GameObject* group = m_trapObj.get()) {
        if (m_rotaVal != 0) {
            // Adds to the angle the group already has: 30 with a m_rotaVal of 90 gives 120. The x
            // and y angles become zero.
            const float z = group->transform().localEulerAngles().z;
            group->transform().setLocalEulerAngles({0.0f, 0.0f, z + static_cast<float>(m_rotaVal)});
        }
        const glm::vec4 c = MainView::m_trapColor;
        for (auto& ref : m_TrapMeshRenderer) {
            platform::MeshRenderer* r = ref.get();
            if (!r) continue;
            // The walls take the shared trap colour at alpha 0. ShowTrap() only switches their
            // objects on and leaves the alpha as it is.
            r->material().setColor({c.r, c.g, c.b, 0.0f});
            r->gameObject().setActive(false);
        }
    }
    if (m_efObj) Engine::EventsMgr::Instance().AttachEvent(kEventTunnelEfShow, Engine::CommonEvent(this, &TunnelView::showEf));
    if (!m_TrapPatterns.empty()) {
        // Applied once here, as the event brings only changes made after attaching.
        applyPatterns();
        Engine::EventsMgr::Instance().AttachEvent(kAccessibilityChanged, Engine::CommonEvent(this, &TunnelView::applyPatterns));
    }
}

void TunnelView::onDestroy() {
    Engine::EventsMgr::Instance().DetachEvent(kEventTunnelEfShow, Engine::CommonEvent(this, &TunnelView::showEf));
    Engine::EventsMgr::Instance().DetachEvent(kAccessibilityChanged, Engine::CommonEvent(this, &TunnelView::applyPatterns));
}

void TunnelView::ShowTrap() {
    // A segment without walls leaves here, so revealed() stays false and no gem is tried.
    if (m_TrapMeshRenderer.empty()) return;
    m_revealed = true;
    for (auto& ref : m_TrapMeshRenderer)
        if (platform::MeshRenderer* r = ref.get()) r->gameObject().setActive(true);
    platform::GameObject* group = m_trapObj.get();
    if (m_rataSpeedInd != 0 && group) {
        auto* motion = group->addComponent<Roata1AnimationZ_a>();
        // Kinds 1 to 6 pick from this table, so kind 3 turns by -60. Kind 7 gets the pair 60 and
        // -60, and any other kind but 0 gets 60 with the shorter duration of 1.0. Kind 0 adds no
        // motion.
        static constexpr int kTurns[6] = {60, 90, -60, -90, 120, -120};
        if (m_rataSpeedInd >= 1 && m_rataSpeedInd <= 6) {
            motion->m_rVal = kTurns[m_rataSpeedInd - 1];
            motion->m_duration = 1.2f;
        } else if (m_rataSpeedInd == 7) {
            motion->m_rVal = 60;
            motion->m_rrVal = -60;
            motion->m_duration = 1.2f;
        } else {
            motion->m_rVal = 60;
            motion->m_duration = 1.0f;
        }
    }
    GameManager& gm = GameManager::Instance();
    if (gm.m_gameTp != 0 || !group) return;
    const float r = platform::Random::value();
    // The cast drops the fraction, so results 0 and 1 go on: 0.19 gives 1 and continues, 0.25
    // gives 2 and leaves. With values spread evenly over 0 to 1 that is one segment in five.
    if (static_cast<int>(10.0f * r) > 1) return;
    auto gem = ResourcesLoad::Load<platform::Prefab>(paths::kCoinGem);
    if (!gem) return;
    platform::Transform* parent = group->transform().parent();
    // The gem becomes a sibling of the obstacle group, not a child, so the group's own angle and
    // motion do not carry it.
    platform::GameObject* made = platform::instantiate(gem->root(), parent);
    made->transform().setLocalScale(glm::vec3(1.0f));
    made->transform().setLocalPosition(glm::vec3(0.0f));
    made->transform().setLocalEulerAngles({0.0f, 0.0f, std::trunc(360.0f * platform::Random::value())});
}

void TunnelView::Reflush() {
    GameManager& gm = GameManager::Instance();
    // Without user info the skin is 1, the same as the default of m_textureInd.
    applySkin(gm.m_UserInfo ? gm.m_UserInfo->TunnelInd() : 1);
}

void TunnelView::applyPatterns(const std::any&) {
    const bool on = Accessibility::Instance().options().colourIndependentObstacles;
    for (auto& ref : m_TrapPatterns)
        if (platform::GameObject* p = ref.get()) p->setActive(on);
}

void TunnelView::showEf(const std::any&) {
    if (platform::GameObject* ef = m_efObj.get()) ef->setActive(true);
}

}  // namespace gyro
