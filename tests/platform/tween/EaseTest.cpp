/*
 * Checks the easing curves as pure functions from a time share in 0 to 1 to a progress value. One
 * list of curves drives the tests of end points and names, a table of known values pins the shape
 * of each curve, and two further tests sample the curves for symmetry and for leaving the 0 to 1
 * range. No state is shared between the tests, so they can run in any order.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace {

using platform::tween::Ease;
using platform::tween::evaluate;

// Linear plus ten families of three, 31 curves. The list is kept by hand: a curve added to the
// enum but not here escapes the end point and name tests.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,     Ease::InOutSine, Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
    Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,
    Ease::OutQuint,  Ease::InOutQuint, Ease::InExpo,      Ease::OutExpo,   Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,
    Ease::InOutCirc, Ease::InBack,     Ease::OutBack,     Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
    Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(platform::tween::easeName(e)));
        // Exact equality matters because some formulas miss their ends: 2^(10t - 10) for InExpo
        // gives about 0.00098 at t = 0, so the ends need their own handling.
        EXPECT_EQ(evaluate(e, 0.0), 0.0);
        EXPECT_EQ(evaluate(e, 1.0), 1.0);
        EXPECT_EQ(evaluate(e, -0.5), 0.0);
        EXPECT_EQ(evaluate(e, 3.0), 1.0);
        // NaN compares false with everything, so a plain clamp by less-than and greater-than would
        // let it through; it has to come out as 0.
        EXPECT_EQ(evaluate(e, std::nan("")), 0.0);
    }
}

struct Point {
    Ease ease;
    double t;
    double expected;
};

// Values worked out by hand from the curves' textbook definitions.
TEST(Ease, ValuesAtMidpointsAndQuarters) {
    // Both the sine and the cosine of 45 degrees, which is where the sine curves stand at half
    // time.
    const double s = std::sqrt(0.5);
    // Quarter points are there because an in-out curve gives 0.5 at its middle whatever its power.
    // InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, InOutQuart at 0.75 is 1 - 8 * 0.25^4 = 0.96875, and
    // OutBounce at 0.25 is 7.5625 * 0.0625 = 0.47265625.
    const Point points[] = {
        {Ease::Linear, 0.5, 0.5},
        {Ease::Linear, 0.25, 0.25},
        {Ease::InSine, 0.5, 1.0 - s},
        {Ease::OutSine, 0.5, s},
        {Ease::InOutSine, 0.5, 0.5},
        {Ease::InOutSine, 0.25, (1.0 - s) / 2.0},
        {Ease::InQuad, 0.5, 0.25},
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::InOutQuad, 0.5, 0.5},
        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::OutQuad, 0.25, 0.4375},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::OutCubic, 0.5, 0.875},
        {Ease::InOutCubic, 0.25, 0.0625},
        {Ease::InQuart, 0.5, 0.0625},
        {Ease::OutQuart, 0.5, 0.9375},
        {Ease::InOutQuart, 0.75, 0.96875},
        {Ease::InQuint, 0.5, 0.03125},
        {Ease::OutQuint, 0.5, 0.96875},
        {Ease::InOutQuint, 0.5, 0.5},
        {Ease::InExpo, 0.5, 0.03125},
        {Ease::OutExpo, 0.5, 0.96875},
        {Ease::InOutExpo, 0.5, 0.5},
        {Ease::InCirc, 0.5, 1.0 - std::sqrt(0.75)},
        {Ease::OutCirc, 0.5, std::sqrt(0.75)},
        {Ease::InOutCirc, 0.5, 0.5},
        {Ease::InBack, 0.5, -0.0876975},
        {Ease::OutBack, 0.5, 1.0876975},
        {Ease::InOutBack, 0.5, 0.5},
        {Ease::InElastic, 0.5, -0.015625},
        {Ease::OutElastic, 0.5, 1.015625},
        {Ease::InOutElastic, 0.5, 0.5},
        {Ease::InBounce, 0.5, 0.234375},
        {Ease::OutBounce, 0.5, 0.765625},
        {Ease::InOutBounce, 0.5, 0.5},
        {Ease::OutBounce, 0.25, 0.47265625},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(std::string(platform::tween::easeName(p.ease)) + " at " + std::to_string(p.t));
        EXPECT_NEAR(evaluate(p.ease, p.t), p.expected, 1e-6);
    }
}

// Out is In played backwards, and every in-out curve is point-symmetric about (0.5, 0.5).
TEST(Ease, OutMirrorsInAndInOutIsSymmetric) {
    for (int family = 0; family < 10; ++family) {
        // The casts rely on the enum order: Linear is 0, then each family follows as In, Out,
        // InOut. Family 0 gives 1, 2, 3 and family 9 gives 28, 29, 30, so reordering the enum
        // breaks this test.
        const auto in = static_cast<Ease>(1 + 3 * family);
        const auto out = static_cast<Ease>(2 + 3 * family);
        const auto inOut = static_cast<Ease>(3 + 3 * family);
        SCOPED_TRACE(std::string(platform::tween::easeName(in)));
        for (double t = 0.05; t < 1.0; t += 0.1) {
            // For the quadratic family at t = 0.25 both sides are 0.4375: 1 - 0.75^2.
            EXPECT_NEAR(evaluate(out, t), 1.0 - evaluate(in, 1.0 - t), 1e-9);
            EXPECT_NEAR(evaluate(inOut, 1.0 - t), 1.0 - evaluate(inOut, t), 1e-9);
        }
    }
}

TEST(Ease, OvershootingCurvesLeaveTheRangeOnlyWhereExpected) {
    bool backDips = false, elasticDips = false;
    for (double t = 0.01; t < 1.0; t += 0.01) {
        // The flags gather over the whole run, since a curve dips below zero in just part of it;
        // InBack does so up to about t = 0.63.
        backDips |= evaluate(Ease::InBack, t) < 0.0;
        elasticDips |= evaluate(Ease::InElastic, t) < 0.0;
        for (Ease e : {Ease::InQuad, Ease::OutCubic, Ease::InOutSine, Ease::OutBounce, Ease::InOutExpo}) {
            EXPECT_GE(evaluate(e, t), 0.0);
            EXPECT_LE(evaluate(e, t), 1.0);
        }
    }
    EXPECT_TRUE(backDips);
    EXPECT_TRUE(elasticDips);
}

TEST(Ease, NamesAreDistinctAndParseBack) {
    std::set<std::string> seen;
    for (Ease e : kAll) {
        const std::string name(platform::tween::easeName(e));
        // insert reports false for a name already in the set, which catches two curves sharing one
        // name.
        EXPECT_TRUE(seen.insert(name).second) << name;
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(platform::tween::parseEase(name, parsed)) << name;
        EXPECT_EQ(parsed, e);
    }
    // A failed parse must leave the output as it was. The lower-case spelling is refused.
    Ease untouched = Ease::OutQuad;
    EXPECT_FALSE(platform::tween::parseEase("outquad", untouched));
    EXPECT_EQ(untouched, Ease::OutQuad);
    EXPECT_EQ(platform::tween::kDefaultEase, Ease::OutQuad);
}

}  // namespace
