/*
 * Turns a gem event into a small picture that travels across the canvas. onGem() takes the world
 * position from the event and projects it through the main camera. fly() converts that point and
 * the target's centre into this object's own rect space, and update() moves the picture between
 * the two. Pictures circulate between m_idle and m_flights, and a new one is built only when no
 * usable idle one is left. start() fills the idle list before it attaches to the event bus, and
 * onDestroy() detaches again.
 */
#include "run/CoinFlight.h"

#include <algorithm>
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
#include "platform/tween/Ramp.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/Bezier.h"

namespace gyro {

namespace {
// Pictures made at the start, enough for the gems of several segments in flight at once.
constexpr std::size_t kPictureRoom = 8;
}  // namespace

void CoinFlight::start() {
    m_flights.reserve(kPictureRoom);
    m_idle.reserve(kPictureRoom);
    for (std::size_t i = 0; i < kPictureRoom; ++i) {
        platform::GameObject* gem = makePicture();
        gem->setActive(false);
        m_idle.emplace_back(gem);
    }
    Engine::EventsMgr::Instance().AttachEvent(kEventKey, Engine::CommonEvent(this, &CoinFlight::onGem));
    m_listening = true;
}

void CoinFlight::onDestroy() {
    // m_listening limits the detach to an object whose start() did attach; the key and handler
    // pair must match the one used there.
    if (m_listening) Engine::EventsMgr::Instance().DetachEvent(kEventKey, Engine::CommonEvent(this, &CoinFlight::onGem));
    m_listening = false;
}

void CoinFlight::onGem(const std::any& data) {
    glm::vec3 world;
    if (const auto* gem = std::any_cast<platform::Ref<platform::GameObject>>(&data)) {
        const platform::GameObject* g = gem->get();
        if (!g) return;
        world = g->transform().position();
    } else if (const auto* at = std::any_cast<glm::vec3>(&data)) {
        world = *at;
    } else {
        // Any other payload type starts no flight, and so does an empty gem reference above.
        return;
    }
    const platform::Camera* cam = platform::Camera::main();
    if (!cam) return;
    const glm::vec2 screen = gameObject().world().service<platform::Screen>().size();
    if (const auto p = cam->worldToScreenPoint(world, screen)) fly(*p);
}

// Takes from the back of the idle list and drops entries whose object is gone or about to be
// destroyed. The scale goes back to 1 because a finished flight leaves its picture at 0.6.
platform::GameObject* CoinFlight::takePicture() {
    while (!m_idle.empty()) {
        platform::GameObject* gem = m_idle.back().get();
        m_idle.pop_back();
        if (gem && !gem->destroyPending()) {
            gem->transform().setLocalScale(glm::vec3(1.0f));
            gem->setActive(true);
            return gem;
        }
    }
    return makePicture();
}

platform::GameObject* CoinFlight::makePicture() {
    platform::GameObject* gem = gameObject().createChild("FlyingGem");
    gem->addComponent<platform::RectTransform>()->setSizeDelta({36.0f, 36.0f});
    auto* image = gem->addComponent<platform::Image>();
    image->setSprite(ResourcesLoad::Load<platform::Sprite>(kSprite));
    image->setColor({1.0f, 0.82f, 0.15f, 1.0f});
    // The picture must not catch touches meant for whatever lies under it.
    image->setRaycastTarget(false);
    return gem;
}

void CoinFlight::fly(glm::vec2 screenPoint) {
    platform::RectTransform* target = m_target.get();
    platform::RectTransform* own = gameObject().getComponent<platform::RectTransform>();
    if (!target || !own) return;
    const auto local = own->screenPointToLocal(screenPoint);
    const auto targetScreen = target->screenRect();
    if (!local || !targetScreen) return;
    // Both ends must be in own's local space, since the pictures are children of this object. The
    // conversions come before takePicture(), so a failed one leaves the idle list untouched.
    const auto end = own->screenPointToLocal(targetScreen->center());
    if (!end) return;
    platform::GameObject* gem = takePicture();
    if (auto* rt = gem->getComponent<platform::RectTransform>()) rt->setAnchoredPosition(*local);
    m_flights.push_back({gem, glm::vec3(*local, 0.0f), glm::vec3(*end, 0.0f), 0.0f});
}

void CoinFlight::update() {
    const float dt = platform::Time::deltaTime();
    // The counter's icon jumps to kBounceScale as a gem arrives and settles back to 1.
    if (m_bounce.running())
        if (platform::RectTransform* target = m_target.get()) target->transform().setLocalScale(glm::vec3(m_bounce.advance(dt)));
    for (auto it = m_flights.begin(); it != m_flights.end();) {
        platform::GameObject* gem = it->gem.get();
        it->time += dt;
        // Capped at 1, so a long frame ends on the target and not beyond it. After 0.3 s of the
        // 0.6 s, t is 0.5 and the scale below is 0.8.
        const float t = std::min(it->time / kFlightSeconds, 1.0f);
        if (gem) {
            // Handles lift the path: out of the tube upward, then down onto the counter.
            Bezier curve(it->from, {0.0f, 260.0f, 0.0f}, {0.0f, 160.0f, 0.0f}, it->to);
            const glm::vec3 p = curve.GetPointAtTime(t);
            if (auto* rt = gem->getComponent<platform::RectTransform>()) rt->setAnchoredPosition(glm::vec2(p));
            gem->transform().setLocalScale(glm::vec3(1.0f - 0.4f * t));
        }
        // A picture destroyed in mid-flight just leaves the list: it is not put back among the
        // idle ones and gives no bounce.
        if (!gem || t >= 1.0f) {
            if (gem) {
                gem->setActive(false);
                m_idle.push_back(it->gem);
                if (platform::RectTransform* target = m_target.get()) {
                    target->transform().setLocalScale(glm::vec3(kBounceScale));
                    // The ramp is advanced before this loop, so the icon stands at full
                    // kBounceScale until the next frame. Another arrival during a bounce starts it
                    // afresh.
                    m_bounce.start(kBounceScale, 1.0f, kBounceSeconds);
                }
            }
            it = m_flights.erase(it);
        } else {
            ++it;
        }
    }
}

void CoinFlight::onCloned(const platform::CloneMap& map) {
    m_target = map.remap(m_target);
    for (auto& gem : m_idle) gem = map.remap(gem);
    // Flights are not carried over to the clone; it begins with none.
    m_flights.clear();
}

}  // namespace gyro
