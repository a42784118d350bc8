/*
 * Fills the detail popup of one ball with its unlock condition, its progress and a model of the
 * ball. showView reads m_ballInd, so the index must be set before the call, and each call replaces
 * the model left by the last one. The canvas is in camera mode only while the popup is enabled,
 * and returns to overlay mode when it is disabled.
 */
#include "screens/BallInfoView.h"

#include <glm/glm.hpp>

#include "frame/LocalizedText.h"
#include "frame/ResourcesLoad.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/AchieveManager.h"
#include "run/GameManager.h"
#include "run/ObstacleMotions.h"
#include "run/RunPaths.h"

namespace gyro {

void BallInfoView::onCloned(const platform::CloneMap& map) {
    // A clone starts with references to the source's objects; without the remap, showing the clone
    // would change the source's texts and model.
    m_Canvas = map.remap(m_Canvas);
    m_kuang = map.remap(m_kuang);
    m_ballObj = map.remap(m_ballObj);
    m_tiaojianTxt = map.remap(m_tiaojianTxt);
    m_jinduTxt = map.remap(m_jinduTxt);
}

void BallInfoView::onEnable() {
    if (platform::Canvas* c = m_Canvas.get()) c->setRenderMode(platform::Canvas::RenderMode::ScreenSpaceCamera);
}

void BallInfoView::onDisable() {
    if (platform::Canvas* c = m_Canvas.get()) c->setRenderMode(platform::Canvas::RenderMode::ScreenSpaceOverlay);
}

void BallInfoView::showView() {
    const GameManager& gm = GameManager::Instance();
    if (platform::Text* t = m_tiaojianTxt.get()) LocalizedText::show(*t, AchieveManager::ballReLockText(m_ballInd));
    if (platform::Text* t = m_jinduTxt.get()) t->setText(gm.GetBallReLockJinduStr(m_ballInd));
    if (platform::GameObject* old = m_ballObj.get()) {
        // Destruction can be pending for a while, so the old model is detached first and does not
        // share the frame with the new one.
        old->transform().setParent(nullptr, false);
        platform::destroy(old);
        m_ballObj.reset();
    }
    auto templ = ResourcesLoad::Load<platform::Prefab>(paths::ballModel(m_ballInd));
    if (!templ) {
        platform::log::warnf("No ball model {} for the detail popup; ball 1 stands in", m_ballInd);
        // Only the model falls back; the texts above still describe m_ballInd. If ball 1 fails to
        // load too, the popup shows its texts without a model.
        templ = ResourcesLoad::Load<platform::Prefab>(paths::ballModel(1));
    }
    platform::GameObject* frame = m_kuang.get();
    if (!templ || !frame) return;
    platform::GameObject* ball = platform::instantiate(templ->root(), &frame->transform());
    ball->transform().setLocalScale(glm::vec3(1.0f));
    ball->transform().setLocalPosition({0.0f, 0.4f, -1102.0f});
    // Both ranges include their ends: balls 26 and 32 are scaled by 50, while 27 to 31 keep scale
    // 1.
    const bool big = (m_ballInd >= 22 && m_ballInd <= 26) || (m_ballInd >= 32 && m_ballInd <= 41);
    if (big) ball->transform().setLocalScale(glm::vec3(50.0f));
    ball->addComponent<Roata1AnimationY>();
    m_ballObj = ball;
}

}  // namespace gyro
