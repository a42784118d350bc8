// The run's content by path: every segment template the level tables name, the plain and
// finish segments, the gem, the ball models and their bursts, the tube skins; and the contract
// between the segments and the ball (tags, collider kinds, one gap sensor a segment, reachable
// only through its gap).

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "content/segments/TubeGeometry.h"
#include "levels/AppConst.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactGeometry.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "run/RunPaths.h"
#include "run/TunnelView.h"

namespace gyro {
namespace {

// Template numbers a run can ask for: every challenge token and every played token of the
// endless pieces (a piece's first token only links it to the one before).
std::set<int> tableTemplates() {
    AppConst::parseTables();
    std::set<int> ids;
    for (std::size_t tp = 1; tp < AppConst::m_missonDatas.size(); ++tp)
        for (const MissionData& d : AppConst::m_missonDatas[tp].m_list) ids.insert(d.tunId);
    for (const MissionList& piece : AppConst::m_missonRelADatas)
        for (std::size_t i = 1; i < piece.m_list.size(); ++i) ids.insert(piece.m_list[i].tunId);
    return ids;
}

// The numbered segments among them (0 is the plain segment, -1 the finish: checked apart).
std::set<int> scriptTemplates() {
    std::set<int> ids = tableTemplates();
    ids.erase(0);
    ids.erase(-1);
    return ids;
}

std::shared_ptr<platform::Prefab> prefab(const std::string& path) { return platform::Resources::load<platform::Prefab>(path); }

std::vector<platform::GameObject*> tagged(platform::GameObject& root, const std::string& tag) {
    std::vector<platform::GameObject*> out;
    std::vector<platform::GameObject*> stack{&root};
    while (!stack.empty()) {
        platform::GameObject* o = stack.back();
        stack.pop_back();
        if (o->tag() == tag) out.push_back(o);
        for (platform::Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
    return out;
}

TEST(RunContent, EverySegmentTheTablesUseHasItsWallsAndOneGapSensor) {
    ASSERT_FALSE(scriptTemplates().empty());
    for (int id : tableTemplates()) EXPECT_NE(prefab(paths::segment(id)), nullptr) << id;
    for (int id : scriptTemplates()) {
        SCOPED_TRACE(id);
        auto p = prefab(paths::segment(id));
        ASSERT_NE(p, nullptr);
        platform::GameObject& root = p->root();
        auto* tv = root.getComponent<TunnelView>();
        ASSERT_NE(tv, nullptr);
        EXPECT_NE(tv->m_MeshRenderer.get(), nullptr) << "the tube takes the skin";
        ASSERT_NE(tv->m_trapObj.get(), nullptr);
        ASSERT_FALSE(tv->m_TrapMeshRenderer.empty());

        const auto points = tagged(root, "Point");
        ASSERT_EQ(points.size(), 1u);
        auto* box = points[0]->getComponent<platform::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        EXPECT_TRUE(points[0]->transform().isChildOf(tv->m_trapObj.get()->transform())) << "the sensor turns with the walls";

        const auto traps = tagged(root, "Trap");
        ASSERT_FALSE(traps.empty());
        for (platform::GameObject* t : traps) {
            auto* mc = t->getComponent<platform::MeshCollider>();
            ASSERT_NE(mc, nullptr) << t->name();
            EXPECT_TRUE(mc->isTrigger());
            EXPECT_TRUE(t->transform().isChildOf(tv->m_trapObj.get()->transform()));
        }
        // Every obstacle renderer is one of the walls.
        for (const auto& r : tv->m_TrapMeshRenderer) {
            ASSERT_NE(r.get(), nullptr);
            EXPECT_EQ(r->gameObject().tag(), "Trap");
        }
    }
}

// The ball's centre runs on a circle of radius kBallOrbit. Wherever along the tube a ball
// touches the gap sensor, it is clear of every wall: it cannot score and die at once.
TEST(RunContent, GapSensorIsReachableOnlyThroughItsGap) {
    const float ballRadius = 0.4f;  // the trigger the run screen puts on the ball (0.5 at scale 0.8)
    for (int id : scriptTemplates()) {
        SCOPED_TRACE(id);
        platform::GameObject& root = prefab(paths::segment(id))->root();
        const platform::WorldShape box = tagged(root, "Point").at(0)->getComponent<platform::BoxCollider>()->worldShape();
        const float reach = std::abs(box.axes[2].z) * box.half.z + ballRadius;
        std::vector<platform::WorldShape> walls;
        for (platform::GameObject* t : tagged(root, "Trap")) {
            const platform::WorldShape w = t->getComponent<platform::MeshCollider>()->worldShape();
            if (w.aabbMax.z + ballRadius >= box.center.z - reach && w.aabbMin.z - ballRadius <= box.center.z + reach)
                walls.push_back(w);
        }
        int reaches = 0;
        for (float dz = -reach; dz <= reach + 1e-3f; dz += 0.1f) {
            for (int deg = 0; deg < 360; ++deg) {
                const float a = glm::radians(static_cast<float>(deg));
                platform::WorldShape ball;
                ball.kind = platform::WorldShape::Kind::Sphere;
                ball.center = {content::kBallOrbit * std::cos(a), content::kBallOrbit * std::sin(a), box.center.z + dz};
                ball.radius = ballRadius;
                ball.aabbMin = ball.center - glm::vec3(ballRadius);
                ball.aabbMax = ball.center + glm::vec3(ballRadius);
                if (!platform::geometry::overlaps(ball, box)) continue;
                ++reaches;
                const bool touchesWall = std::any_of(walls.begin(), walls.end(), [&](const platform::WorldShape& w) {
                    return platform::geometry::overlaps(ball, w);
                });
                EXPECT_FALSE(touchesWall) << "a ball at " << deg << " degrees, " << dz
                                          << " off the sensor, scores and dies at once";
            }
        }
        EXPECT_GT(reaches, 0);
    }
}

// Whichever gap of the sensor's wall the ball takes, running straight through it meets the
// sensor.
TEST(RunContent, EveryGapOfTheSensorsWallScores) {
    const float ballRadius = 0.4f;
    auto ballAt = [&](float deg, float z) {
        const float a = glm::radians(deg);
        platform::WorldShape ball;
        ball.kind = platform::WorldShape::Kind::Sphere;
        ball.center = {content::kBallOrbit * std::cos(a), content::kBallOrbit * std::sin(a), z};
        ball.radius = ballRadius;
        ball.aabbMin = ball.center - glm::vec3(ballRadius);
        ball.aabbMax = ball.center + glm::vec3(ballRadius);
        return ball;
    };
    for (int id : scriptTemplates()) {
        SCOPED_TRACE(id);
        platform::GameObject& root = prefab(paths::segment(id))->root();
        const platform::WorldShape box = tagged(root, "Point").at(0)->getComponent<platform::BoxCollider>()->worldShape();
        // The sensor's wall: the nearest in front of (or at) the sensor.
        const platform::WorldShape* wall = nullptr;
        std::vector<platform::WorldShape> walls;
        for (platform::GameObject* t : tagged(root, "Trap"))
            walls.push_back(t->getComponent<platform::MeshCollider>()->worldShape());
        for (const auto& w : walls) {
            const float wz = 0.5f * (w.aabbMin.z + w.aabbMax.z);
            if (wz <= box.center.z + 0.01f && box.center.z - wz < 2.0f) wall = &w;
        }
        ASSERT_NE(wall, nullptr);
        const float wz = 0.5f * (wall->aabbMin.z + wall->aabbMax.z);
        int through = 0;
        for (int deg = 0; deg < 360; ++deg) {
            const float d = static_cast<float>(deg);
            // Clearly through: clear of the wall with a little room to spare.
            platform::WorldShape roomy = ballAt(d, wz);
            roomy.radius += 0.1f;
            roomy.aabbMin -= glm::vec3(0.1f);
            roomy.aabbMax += glm::vec3(0.1f);
            if (platform::geometry::overlaps(roomy, *wall)) continue;
            ++through;
            const auto hit =
                platform::geometry::sweepSphere(ballAt(d, wz - 1.5f).center, ballAt(d, wz + 2.0f).center, ballRadius, box);
            EXPECT_TRUE(hit.has_value()) << "a ball through the wall at " << deg << " degrees scores nothing";
        }
        EXPECT_GT(through, 0);
        EXPECT_LT(through, 360) << "the wall blocks some of the way";
    }
}

// A revealed segment may get a gem, turned by any whole number of degrees about the tube's
// axis. A ball that touches the gem, wherever it lies, must be clear of the walls.
TEST(RunContent, GemNeverSitsInAWall) {
    const float ballRadius = 0.4f;
    platform::GameObject& gemRoot = prefab(paths::kCoinGem)->root();
    platform::GameObject* gem = tagged(gemRoot, "Score").at(0);
    const glm::vec3 g = gem->transform().position();
    const float gemRadius = gem->getComponent<platform::SphereCollider>()->worldShape().radius;
    for (int id : scriptTemplates()) {
        SCOPED_TRACE(id);
        platform::GameObject& root = prefab(paths::segment(id))->root();
        std::vector<platform::WorldShape> walls;
        // Only walls within reach of the gem's depth can meet a ball that touches it.
        const float reach = gemRadius + 2.0f * ballRadius;
        for (platform::GameObject* t : tagged(root, "Trap")) {
            const platform::WorldShape w = t->getComponent<platform::MeshCollider>()->worldShape();
            if (w.aabbMax.z >= g.z - reach && w.aabbMin.z <= g.z + reach) walls.push_back(w);
        }
        int inWall = 0;
        for (int deg = 0; deg < 360; deg += 3) {
            const float a = glm::radians(static_cast<float>(deg));
            const glm::vec2 xy{g.x * std::cos(a) - g.y * std::sin(a), g.x * std::sin(a) + g.y * std::cos(a)};
            // The ball on the gem's line, from first touch to last.
            for (float dz = -(gemRadius + ballRadius); dz <= gemRadius + ballRadius + 1e-3f; dz += 0.2f) {
                platform::WorldShape ball;
                ball.kind = platform::WorldShape::Kind::Sphere;
                ball.center = {xy.x, xy.y, g.z + dz};
                ball.radius = ballRadius;
                ball.aabbMin = ball.center - glm::vec3(ballRadius);
                ball.aabbMax = ball.center + glm::vec3(ballRadius);
                if (std::any_of(walls.begin(), walls.end(),
                                [&](const platform::WorldShape& w) { return platform::geometry::overlaps(ball, w); }))
                    ++inWall;
            }
        }
        EXPECT_EQ(inWall, 0);
    }
}

TEST(RunContent, PlainFinishAndGem) {
    auto plain = prefab(paths::kPlainSegment);
    ASSERT_NE(plain, nullptr);
    auto* tv = plain->root().getComponent<TunnelView>();
    ASSERT_NE(tv, nullptr);
    EXPECT_NE(tv->m_MeshRenderer.get(), nullptr);
    EXPECT_TRUE(tagged(plain->root(), "Trap").empty());
    EXPECT_TRUE(tagged(plain->root(), "Point").empty());

    auto finish = prefab(paths::segment(-1));
    ASSERT_NE(finish, nullptr);
    auto* ftv = finish->root().getComponent<TunnelView>();
    ASSERT_NE(ftv, nullptr);
    ASSERT_NE(ftv->m_efObj.get(), nullptr);
    EXPECT_FALSE(ftv->m_efObj.get()->activeSelf()) << "shown only when a challenge is won";
    const auto ends = tagged(finish->root(), "End");
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_NE(ends[0]->getComponent<platform::BoxCollider>(), nullptr);
    EXPECT_TRUE(ends[0]->getComponent<platform::BoxCollider>()->isTrigger());

    auto gem = prefab(paths::kCoinGem);
    ASSERT_NE(gem, nullptr);
    const auto scores = tagged(gem->root(), "Score");
    ASSERT_EQ(scores.size(), 1u);
    const auto* c = scores[0]->getComponent<platform::SphereCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTrigger());
    // Where the ball runs: on the orbit, when the gem's segment group is not turned.
    const glm::vec3 at = scores[0]->transform().position();
    EXPECT_NEAR(std::hypot(at.x, at.y), content::kBallOrbit, 0.01f);
}

TEST(RunContent, BallModelsBurstsAndSkinsLoad) {
    for (int ball = 1; ball <= 51; ++ball) {
        SCOPED_TRACE(ball);
        auto model = prefab(paths::ballModel(ball));
        ASSERT_NE(model, nullptr);
        ASSERT_GT(model->root().transform().childCount(), 0u) << "the run screen puts the ball's trigger on the first child";
        platform::GameObject& body = model->root().transform().child(0)->gameObject();
        ASSERT_NE(body.getComponent<platform::MeshRenderer>(), nullptr);
        // Built small where the run screen scales by 50, so every ball comes out the same size.
        const bool small = (ball >= 22 && ball <= 26) || (ball >= 32 && ball <= 41);
        const float runScale = small ? 50.0f : 1.0f;
        EXPECT_NEAR(body.transform().localScale().x * runScale,
                    prefab(paths::ballModel(1))->root().transform().child(0)->localScale().x, 1e-4f);

        auto burst = prefab(paths::burstEffect(ball));
        ASSERT_NE(burst, nullptr);
        EXPECT_NE(burst->root().getComponentInChildren<platform::ParticleSystem>(true), nullptr);
    }
    EXPECT_EQ(prefab(paths::ballModel(52)), nullptr);
    for (int skin = 1; skin <= 20; ++skin) {
        SCOPED_TRACE(skin);
        EXPECT_NE(platform::Resources::load<platform::Texture>(paths::skinTexture(skin)), nullptr);
    }
}

}  // namespace
}  // namespace gyro
