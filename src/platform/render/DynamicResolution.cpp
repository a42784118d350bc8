#include "platform/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Frames a little over the budget are the pacer's and the clock's jitter, not misses.
constexpr double kMissFactor = 1.15;
}  // namespace

DynamicResolution::DynamicResolution(double budgetSeconds, float maxScale)
    : m_budget(budgetSeconds), m_max(std::clamp(maxScale, kMinScale, 1.0f)), m_scale(m_max) {}

// The scales lie on whole steps (a chosen scale between two steps joins them on the first step
// down), so that repeated steps do not drift.
void DynamicResolution::step(int direction) {
    const float steps = std::floor(m_scale / kStep + 1e-3f) + (direction > 0 ? 1.0f : 0.0f);
    const float onGrid = steps * kStep;
    const float next = direction > 0 ? onGrid : (onGrid < m_scale - 1e-4f ? onGrid : onGrid - kStep);
    m_scale = std::clamp(next, kMinScale, m_max);
    m_framesAtScale = 0;
}

bool DynamicResolution::onFrame(double seconds) {
    ++m_frames;
    ++m_framesAtScale;
    if (seconds > m_budget * kMissFactor) ++m_missed;
    if (m_frames < kWindow) return false;
    const int missed = m_missed;
    m_frames = m_missed = 0;
    const float before = m_scale;
    if (missed * 2 > kWindow) {
        if (m_trying) m_hold = std::min(m_hold * 2, kMaxHoldFrames);
        m_trying = false;
        step(-1);
    } else if (missed == 0) {
        if (m_trying) {
            m_trying = false;
            m_hold = kHoldFrames;
        } else if (m_scale < m_max && m_framesAtScale >= m_hold) {
            m_trying = true;
            step(+1);
        }
    }
    return m_scale != before;
}

}  // namespace platform
