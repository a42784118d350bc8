// The scale of the 3D view under frame times that miss or fit the budget.

#include <vector>

#include <gtest/gtest.h>

#include "platform/render/DynamicResolution.h"

namespace {

using platform::DynamicResolution;

// Plays invented frame times into a DynamicResolution and checks the scale it ends on. A table
// describes each case as stretches of equal frames, which play() feeds one at a time to onFrame()
// on a new object, so no window or hold carries over between cases. Lengths are written in kWindow
// and kHoldFrames, so the cases follow those constants. A second test checks the bool that
// onFrame() returns.
constexpr double kBudget = 1.0 / 60.0;
constexpr double kFits = kBudget;          // held to the frame rate: exactly the budget
constexpr double kMisses = kBudget * 2.0;  // every other vertical blank missed

// `frames` frames of `seconds` each.
struct Stretch {
    int frames;
    double seconds;
};

struct Case {
    const char* name;
    float maxScale;
    std::vector<Stretch> stretches;
    float scale;  // at the end
};

float play(DynamicResolution& d, const std::vector<Stretch>& stretches) {
    for (const Stretch& s : stretches)
        for (int i = 0; i < s.frames; ++i) d.onFrame(s.seconds);
    return d.scale();
}

TEST(DynamicResolution, FollowsTheFrameTimesBetweenItsBounds) {
    const int w = DynamicResolution::kWindow, hold = DynamicResolution::kHoldFrames;
    // The doubled hold, traced: two windows of misses take 1.0 to 0.8, a hold of fitting frames
    // lifts it to 0.9, and the next window misses, so it is back at 0.8. After that hold + w
    // fitting frames leave 0.8, while 2 * hold + w reach 0.9.
    const std::vector<Case> cases = {
        {"frames that fit keep the chosen scale", 1.0f, {{20 * w, kFits}}, 1.0f},
        {"a window of misses steps down once", 1.0f, {{w, kMisses}}, 0.9f},
        {"a part window decides nothing yet", 1.0f, {{w - 1, kMisses}}, 1.0f},
        {"one hitch per window is not a miss", 1.0f, {{10 * w, kFits}, {1, 1.0}, {w - 1, kFits}, {1, 1.0}}, 1.0f},
        {"a slight lateness is not a miss", 1.0f, {{10 * w, kBudget * 1.1}}, 1.0f},
        {"misses go on down to the least scale and stop", 1.0f, {{20 * w, kMisses}}, DynamicResolution::kMinScale},
        {"after misses, fitting frames step back up only after the hold", 1.0f, {{w, kMisses}, {hold - w, kFits}}, 0.9f},
        {"after the hold the scale steps back up", 1.0f, {{w, kMisses}, {hold, kFits}}, 1.0f},
        {"a step up that misses at once waits twice the hold for the next try",
         1.0f,
         {{2 * w, kMisses}, {hold, kFits}, {w, kMisses}, {hold + w, kFits}},
         0.8f},
        {"and steps up after it", 1.0f, {{2 * w, kMisses}, {hold, kFits}, {w, kMisses}, {2 * hold + w, kFits}}, 0.9f},
        {"never above a chosen scale below 1", 0.7f, {{w, kMisses}, {10 * hold, kFits}}, 0.7f},
        {"a chosen scale off the steps steps down onto them", 0.75f, {{w, kMisses}}, 0.7f},
        {"a chosen scale out of range is brought into it", 3.0f, {{w, kFits}}, 1.0f},
    };
    for (const Case& c : cases) {
        DynamicResolution d(kBudget, c.maxScale);
        // The steps are tenths, which a float cannot hold exactly, hence the tolerance.
        EXPECT_NEAR(play(d, c.stretches), c.scale, 1e-4f) << c.name;
    }
}

TEST(DynamicResolution, SaysWhenTheScaleChanged) {
    DynamicResolution d(kBudget, 1.0f);
    int changes = 0;
    for (int i = 0; i < DynamicResolution::kWindow; ++i) changes += d.onFrame(kMisses) ? 1 : 0;
    EXPECT_EQ(changes, 1);
    // Three windows must stay shorter than the hold, or the step back up would return true here.
    for (int i = 0; i < DynamicResolution::kWindow * 3; ++i) EXPECT_FALSE(d.onFrame(kFits));
}

}  // namespace
