// A challenge run through the real segments at top speed, the ball never steering and never
// dying: every gap sensor its path crosses counts, none it misses does.

#include <utility>
#include <vector>
#include <optional>

#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactGeometry.h"
#include "platform/physics/SphereCollider.h"
#include "run/ObstacleMotions.h"

namespace gyro::testing {
namespace {

using RunSceneTopSpeedTest = RunSceneFixture;

bool moves(platform::GameObject& seg) {
    return !seg.getComponentsInChildren<Roata1AnimationZ_a>(true).empty() ||
           !seg.getComponentsInChildren<Roata1AnimationZ1>(true).empty() ||
           !seg.getComponentsInChildren<Roata1AnimationZ2>(true).empty() ||
           !seg.getComponentsInChildren<Roata1Animation>(true).empty() ||
           !seg.getComponentsInChildren<Roata1AnimationY>(true).empty();
}

TEST_F(RunSceneTopSpeedTest, EverySensorOnTheStraightPathCountsAtTwoHundredTwo) {
    for (int tp : {1, 25, 50}) {
        SCOPED_TRACE(tp);
        MainView& v = startRun(tp);
        v.clickStartGame();
        gm.m_isWudi = true;  // nothing clears it: no revive was asked for
        v.ballAni()->m_duration = 202.0f;
        const float radius = ballBody().getComponent<platform::SphereCollider>()->worldShape().radius;
        int crossed = 0, checked = 0;
        for (int frame = 0; frame < 1500 && gm.m_isGameStart; ++frame) {
            // The sensors of still segments, as they stand before the step.
            std::vector<std::pair<platform::Ref<platform::BoxCollider>, platform::WorldShape>> open;
            for (const auto& t : v.m_tunnels) {
                platform::GameObject* seg = t.get();
                if (!seg || moves(*seg)) continue;
                for (auto* box : seg->getComponentsInChildren<platform::BoxCollider>(true))
                    if (box->gameObject().tag() == "Point" && box->enabled()) open.emplace_back(box, box->worldShape());
            }
            const glm::vec3 from = ballBody().transform().position();
            frames(1, kFrame);
            const glm::vec3 to = ballBody().transform().position();
            for (const auto& [ref, shape] : open) {
                platform::BoxCollider* box = ref.get();
                if (!box) continue;  // its segment left the window behind the ball
                const bool onPath = platform::geometry::sweepSphere(from, to, radius, shape).has_value();
                ++checked;
                if (onPath) ++crossed;
                EXPECT_EQ(!box->enabled(), onPath) << "frame " << frame << ", sensor at z " << shape.center.z;
            }
        }
        EXPECT_FALSE(gm.m_isGameStart) << "the finish was reached";
        EXPECT_GT(crossed, 0);
        EXPECT_GT(checked, crossed);
    }
}

}  // namespace
}  // namespace gyro::testing
