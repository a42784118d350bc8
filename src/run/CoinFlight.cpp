#include "run/CoinFlight.h"

#include <any>

#include "frame/EventsMgr.h"
#include "frame/ResourcesLoad.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/Bezier.h"

namespace gyro {

void CoinFlight::start() {
    Engine::EventsMgr::Instance().AttachEvent(kEventKey, Engine::CommonEvent(this, &CoinFlight::onGem));
    m_listening = true;
}

void CoinFlight::onDestroy() {
    if (m_listening) Engine::EventsMgr::Instance().DetachEvent(kEventKey, Engine::CommonEvent(this, &CoinFlight::onGem));
    m_listening = false;
}

void CoinFlight::onGem(const std::any& data) {
    const auto* world = std::any_cast<glm::vec3>(&data);
    const platform::Camera* cam = platform::Camera::main();
    if (!world || !cam) return;
    const glm::vec2 screen = gameObject().world().service<platform::Screen>().size();
    if (const auto p = cam->worldToScreenPoint(*world, screen)) fly(*p);
}

void CoinFlight::fly(glm::vec2 screenPoint) {
    platform::RectTransform* target = m_target.get();
    platform::RectTransform* own = gameObject().getComponent<platform::RectTransform>();
    if (!target || !own) return;
    const auto local = own->screenPointToLocal(screenPoint);
    const auto targetScreen = target->screenRect();
    if (!local || !targetScreen) return;
    const auto end = own->screenPointToLocal(targetScreen->center());
    if (!end) return;
    platform::GameObject* gem = gameObject().createChild("FlyingGem");
    auto* rt = gem->addComponent<platform::RectTransform>();
    rt->setSizeDelta({36.0f, 36.0f});
    rt->setAnchoredPosition(*local);
    auto* image = gem->addComponent<platform::Image>();
    image->setSprite(ResourcesLoad::Load<platform::Sprite>(kSprite));
    image->setColor({1.0f, 0.82f, 0.15f, 1.0f});
    image->setRaycastTarget(false);
    m_flights.push_back({gem, glm::vec3(*local, 0.0f), glm::vec3(*end, 0.0f), 0.0f});
}

void CoinFlight::update() {
    const float dt = platform::Time::deltaTime();
    for (auto it = m_flights.begin(); it != m_flights.end();) {
        platform::GameObject* gem = it->gem.get();
        it->time += dt;
        const float t = std::min(it->time / kFlightSeconds, 1.0f);
        if (gem) {
            // Handles lift the path: out of the tube upward, then down onto the counter.
            Bezier curve(it->from, {0.0f, 260.0f, 0.0f}, {0.0f, 160.0f, 0.0f}, it->to);
            const glm::vec3 p = curve.GetPointAtTime(t);
            if (auto* rt = gem->getComponent<platform::RectTransform>()) rt->setAnchoredPosition(glm::vec2(p));
            gem->transform().setLocalScale(glm::vec3(1.0f - 0.4f * t));
        }
        if (!gem || t >= 1.0f) {
            if (gem) gameObject().world().destroy(gem);
            if (platform::RectTransform* target = m_target.get(); target && gem) {
                target->transform().setLocalScale(glm::vec3(1.25f));
                platform::tween::scale(target->transform(), 1.0f, 0.15f);
            }
            it = m_flights.erase(it);
        } else {
            ++it;
        }
    }
}

void CoinFlight::onCloned(const platform::CloneMap& map) {
    m_target = map.remap(m_target);
    m_flights.clear();
}

}  // namespace gyro
