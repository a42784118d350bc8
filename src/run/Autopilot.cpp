/*
 * Steers the ball by queueing pointer events, one decision per lateUpdate. While a run is on it
 * keeps the finger down, collects the walls near the ball, estimates how fast their openings turn
 * from the angles of the previous sample, and drags towards the cheapest opening of the nearest
 * wall. awake() has to run first, since press, release and steer use m_input without checking it.
 */
#include "run/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "run/GameManager.h"
#include "run/GapInfo.h"
#include "run/MainView.h"

namespace gyro {
namespace {

// Margin in pixels at the left and right of the screen that the finger must not enter.
constexpr float kEdge = 48.0f;

// Where the finger goes down: on the play area, clear of the labels and the start hint, in the
// window of any shape (the play area fills it).
glm::vec2 pressPoint() {
    const glm::vec2 screen = platform::Screen::current().size();
    return {screen.x * 0.5f, screen.y * 0.625f};
}

// Brings an angle into -180 up to but not including 180, so differences are the short way round:
// 190 becomes -170 and -190 becomes 170. fmod keeps the sign of its input, hence the correction
// for negatives.
float wrap180(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}

float angleOf(const glm::vec3& v) { return glm::degrees(std::atan2(v.y, v.x)); }

}  // namespace

void Autopilot::awake() {
    auto source = std::make_unique<platform::ScriptedInput>();
    // Taken before ownership moves to the input system; m_input only borrows the source.
    m_input = source.get();
    platform::Input::current().addSource(std::move(source));
}

void Autopilot::onDisable() {
    // Without this the queued press would stay held, as no further lateUpdate would lift it.
    if (m_down) release(m_pointer);
}

void Autopilot::press(glm::vec2 at) {
    m_pointer = at;
    m_input->queue(platform::InputEvent::pointerMove(at));
    m_input->queue(platform::InputEvent::pointerDown(at));
    m_down = true;
    m_settle = 2;  // the first sample after a press only sets the steering reference
}

void Autopilot::release(glm::vec2 at) {
    m_input->queue(platform::InputEvent::pointerUp(at));
    m_down = false;
}

void Autopilot::steer(float degrees) {
    MainView* view = GameManager::Instance().m_MainView.get();
    if (!view) return;
    // Turns larger than m_maxStep are spread over frames: at 0.25 degrees per pixel, 60 degrees
    // needs 240 pixels, of which the default limit lets 140 through. The next frame measures what
    // is left.
    float px = std::clamp(degrees / view->steerDegreesPerScreenPixel(), -m_maxStep, m_maxStep);
    if (std::abs(px) < 1.0f) return;  // the game drops moves under a pixel a frame
    const float next = m_pointer.x + px;
    if (next < kEdge || next > platform::Screen::current().size().x - kEdge) {
        // The finger would run off the screen: lift it and put it down again in the middle.
        release(m_pointer);
        press(pressPoint());
        // This frame's turn is given up, and m_settle holds the finger still for two more frames
        // before steering resumes.
        return;
    }
    m_pointer.x = next;
    m_input->queue(platform::InputEvent::pointerMove(m_pointer));
}

void Autopilot::lateUpdate() {
    GameManager& gm = GameManager::Instance();
    MainView* view = gm.m_MainView.get();
    // Cleared ahead of the early returns, so targets() does not show a wall from an earlier frame.
    m_targets.clear();
    if (!view) {
        if (m_down) release(m_pointer);
        return;
    }
    platform::GameObject* overlay = view->m_mainMenuView.get();
    // If the run has not started by the next frame, the check below lifts the finger and the frame
    // after presses again.
    if (overlay && overlay->activeInHierarchy() && !m_down) {
        press(pressPoint());  // a challenge starts at the first touch
        return;
    }
    if (!gm.m_isGameStart) {
        if (m_down) release(m_pointer);
        return;
    }
    if (!m_down) {
        press(pressPoint());
        return;
    }
    if (m_settle > 0) {
        --m_settle;
        m_input->queue(platform::InputEvent::pointerMove(m_pointer));
        return;
    }
    platform::GameObject* ballRoot = view->m_ballObjRoot.get();
    MoveAnimation* ani = view->ballAni();
    if (!ballRoot || !ani) return;
    const glm::vec3 ball = ballRoot->transform().position();
    const float ballAngle = angleOf(ball);
    // Divides the distance to a wall further down, so it is kept at 1 or more.
    const float speed = std::max(ani->m_duration, 1.0f);
    const double now = platform::Time::time();
    // Time since the last sample, not the last frame: m_lastTime and m_lastAngles are both renewed
    // only past the returns above, so the rates stay right after a break in steering.
    const float dt = static_cast<float>(now - m_lastTime);
    m_lastTime = now;

    // The walls ahead, with each opening's angle predicted for when the ball gets there.
    struct Wall {
        float z;
        std::vector<float> predicted;
    };
    std::vector<Wall> walls;
    std::map<const GapInfo*, std::vector<float>> seen;
    for (const auto& segRef : view->m_tunnels) {
        platform::GameObject* seg = segRef.get();
        if (!seg) continue;
        for (GapInfo* info : seg->getComponentsInChildren<GapInfo>()) {
            const float z = info->transform().position().z;
            // With the ball at z 100, walls from 98.8 to 160 count. The 1.2 behind keeps a wall as
            // the target while the ball is still passing through it.
            if (z + 1.2f < ball.z || z - ball.z > 60.0f) continue;
            std::vector<float> angles;
            for (const auto& g : info->gaps) {
                const float a = glm::radians(g.center);
                // The gap's centre is relative to the wall, so its direction is turned into world
                // space to include the wall's current rotation.
                angles.push_back(angleOf(info->transform().transformDirection({std::cos(a), std::sin(a), 0.0f})));
            }
            std::vector<float>& rates = m_rates[info];
            // A wall seen for the first time starts with rates of 0, so its openings are taken as
            // standing still until a second sample.
            rates.resize(angles.size(), 0.0f);
            // Each rate averages the old value with the new measurement to damp jitter. wrap180
            // makes a step from 179 to -179 count as 2 degrees, not -358.
            if (auto it = m_lastAngles.find(info); it != m_lastAngles.end() && it->second.size() == angles.size() && dt > 0.0f)
                for (std::size_t i = 0; i < angles.size(); ++i)
                    rates[i] = 0.5f * rates[i] + 0.5f * wrap180(angles[i] - it->second[i]) / dt;
            // An opening at 40 degrees turning 30 degrees a second, 20 units away at speed 10, is
            // predicted at 40 + 30 × 2 = 100. Walls just behind the ball use t = 0.
            const float t = std::max(0.0f, (z - ball.z) / speed);
            Wall w{z, {}};
            for (std::size_t i = 0; i < angles.size(); ++i) w.predicted.push_back(angles[i] + rates[i] * t);
            walls.push_back(std::move(w));
            seen[info] = std::move(angles);
        }
    }
    m_lastAngles = std::move(seen);
    // Needs m_lastAngles already replaced: rates of walls not seen in this frame are dropped.
    std::erase_if(m_rates, [&](const auto& kv) { return !m_lastAngles.count(kv.first); });
    std::sort(walls.begin(), walls.end(), [](const Wall& a, const Wall& b) { return a.z < b.z; });
    if (walls.empty()) {
        m_input->queue(platform::InputEvent::pointerMove(m_pointer));
        return;
    }
    // The nearest wall decides; a close second wall breaks ties between its openings.
    const Wall& first = walls.front();
    const Wall* second = walls.size() > 1 && walls[1].z - first.z < 12.0f ? &walls[1] : nullptr;
    float best = 0.0f, bestCost = 1e9f;
    for (float g : first.predicted) {
        // With the ball at 0, openings at 30 and -40, and a second wall open at -60, the costs are
        // 30 + 45 = 75 and 40 + 10 = 50, so -40 wins although it is farther.
        float cost = std::abs(wrap180(g - ballAngle));
        if (second) {
            float follow = 1e9f;
            for (float g2 : second->predicted) follow = std::min(follow, std::abs(wrap180(g2 - g)));
            cost += 0.5f * follow;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = g;
        }
    }
    m_targets.push_back({first.z, best, ballAngle});
    steer(wrap180(best - ballAngle));
}

}  // namespace gyro
