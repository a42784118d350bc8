// The obstacle motions on real frames: where each member has turned its object at given times.

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "run/ObstacleMotions.h"
#include "support/TestWorld.h"

namespace gyro::testing {
namespace {

using RunSceneMotionTest = testing_support::TestWorld;

// Degrees between two orientations.
float degreesBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative describe the same orientation, so the sign of the dot product
    // is dropped. The cap at 1 keeps rounding from pushing acos out of its range. For a quarter
    // turn the dot product is about 0.707, acos gives 45 degrees, and doubling gives 90.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

// Every case gets its own object, and time only moves forward within a case, so its samples must
// be listed in rising order of time.
TEST_F(RunSceneMotionTest, MembersTurnTheirObjectOnSchedule) {
    struct Sample {
        float t;      // seconds after the frame the component was added in
        float angle;  // expected turn about the axis, from the start orientation
    };
    struct Case {
        const char* name;
        std::function<void(platform::GameObject&)> add;
        glm::vec3 axis;
        std::vector<Sample> samples;
        bool tilted = true;  // starts at 30 degrees about z (the absolute turn starts at zero)
    };
    // Angles are measured from the start orientation and not added up over turns: at one turn a
    // second, 1.1 s is expected as 36 degrees, not 396.
    const std::vector<Case> cases = {
        {"Y with defaults: one turn a second, back at the start every second, no stop",
         [](platform::GameObject& o) { o.addComponent<Roata1AnimationY>(); },
         {0, 1, 0},
         {{0.25f, 90}, {0.5f, 180}, {0.75f, 270}, {1.0f, 0}, {1.1f, 36}, {2.0f, 0}, {2.5f, 180}, {3.0f, 0}}},
        {"Z1 with m_desiner 2: to +100 and back, then to -100 and back",
         [](platform::GameObject& o) { o.addComponent<Roata1AnimationZ1>()->m_desiner = 2; },
         {0, 0, 1},
         {{0.5f, 50}, {1.0f, 100}, {2.0f, 0}, {2.5f, -50}, {3.0f, -100}, {4.0f, 0}, {5.0f, 100}}},
        {"Z1 with a pause rests at the start after each swing",
         [](platform::GameObject& o) {
             // With m_desiner left alone the swing is slower than in the case above: 50 degrees at
             // 1 s and back at the start at 4 s. The pause then holds it until 5 s, and at 6 s it
             // is at 50 again.
             auto* m = o.addComponent<Roata1AnimationZ1>();
             m->m_pause = 1.0f;
         },
         {0, 0, 1},
         {{1.0f, 50}, {4.0f, 0}, {4.5f, 0}, {5.0f, 0}, {6.0f, 50}}},
        {"Z_a with m_rrVal 0 turns once by m_rVal and stays",
         [](platform::GameObject& o) {
             auto* m = o.addComponent<Roata1AnimationZ_a>();
             m->m_rVal = 60;
             m->m_duration = 1.2f;
         },
         {0, 0, 1},
         {{0.6f, 30}, {1.2f, 60}, {2.4f, 60}, {5.0f, 60}}},
        {"Z_a of motion letter g: +60 then -60, back where it started after 2.4 s",
         [](platform::GameObject& o) {
             // The second turn starts where the first ended, so 1.8 s is halfway back at 60 - 30 =
             // 30 degrees, and the object rests at 60 - 60 = 0 from 2.4 s on.
             auto* m = o.addComponent<Roata1AnimationZ_a>();
             m->m_rVal = 60;
             m->m_rrVal = -60;
             m->m_duration = 1.2f;
         },
         {0, 0, 1},
         {{1.2f, 60}, {1.8f, 30}, {2.4f, 0}, {4.0f, 0}}},
        {"Z2 with m_delay 0.5 stands still for half a second, then turns the negative way",
         [](platform::GameObject& o) { o.addComponent<Roata1AnimationZ2>()->m_delay = 0.5f; },
         {0, 0, 1},
         {{0.2f, 0}, {0.45f, 0}, {0.75f, -90}, {1.0f, -180}, {1.5f, 0}}},
        {"Z_a with m_delay 0.5 waits as well",
         [](platform::GameObject& o) {
             // The duration keeps its default here. After the 0.5 s wait the turn takes 1 s, which
             // puts it at 45 degrees at 1.0 s and at 90 at 1.5 s.
             auto* m = o.addComponent<Roata1AnimationZ_a>();
             m->m_rVal = 90;
             m->m_delay = 0.5f;
         },
         {0, 0, 1},
         {{0.45f, 0}, {1.0f, 45}, {1.5f, 90}, {3.0f, 90}}},
        {"Roata1Animation: full turns about x, each cycle from the start again",
         [](platform::GameObject& o) { o.addComponent<Roata1Animation>(); },
         {1, 0, 0},
         {{0.25f, 90}, {0.5f, 180}, {1.0f, 0}, {1.25f, 90}, {2.75f, 270}},
         false},
    };
    // At one turn a second a frame of 0.01 s covers 3.6 degrees, which fits inside the 4 degree
    // tolerance used below. A longer frame would not.
    constexpr float dt = 0.01f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::GameObject* o = world.createObject("Moving");
        if (c.tilted) o->transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
        // The start orientation is read before the component is added, so nothing the component
        // does to the object can shift the reference.
        const glm::quat start = o->transform().localRotation();
        c.add(*o);
        float t = 0.0f;
        for (const Sample& s : c.samples) {
            // The half frame of slack absorbs rounding in the summed time. Without it, a sum that
            // lands just below the sample time would run one frame too many.
            while (t + dt * 0.5f < s.t) {
                frames(1, dt);
                t += dt;
            }
            // The turn is multiplied on the right, so it is about the object's own axis. For the Y
            // case this is the axis already tilted by 30 degrees, not the world's.
            const glm::quat expected = start * glm::angleAxis(glm::radians(s.angle), c.axis);
            // One frame's worth of turn either way.
            EXPECT_LT(degreesBetween(o->transform().localRotation(), expected), 4.0f) << "at " << s.t << " s";
        }
        // The object is destroyed and a frame is run to complete that before the next case creates
        // its own.
        platform::destroy(o);
        frames(1, dt);
    }
}

}  // namespace
}  // namespace gyro::testing
