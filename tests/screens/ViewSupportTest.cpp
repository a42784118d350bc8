// The views' shared helpers at their edges: numbers outside a list, objects that are gone,
// pictures that are missing.

#include "screens/ViewSupport.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace {

using ViewSupport = testing_support::TestWorld;

// Checks the small helpers that views use to read flags, find cells, set pictures and empty a
// grid, at the inputs where a plain index or pointer would go wrong. Numbers outside a list give
// zero or null, a destroyed object reads as null through its Ref, and a missing picture leaves the
// image as it was. The list test needs no world; the others use one for live objects and for its
// captured log.
TEST(ViewSupportLists, FlagsOutsideTheListReadAsZero) {
    const std::vector<std::int32_t> list{1, 0, 2};
    struct Case {
        std::int32_t n;
        std::int32_t flag;
    };
    // -1 lies before the list, 3 is the first number past its end and 1 << 30 is far beyond it.
    // Slot 2 holds 2, so the stored value comes back unchanged and is not reduced to 0 or 1.
    for (const Case& c : {Case{-1, 0}, Case{0, 1}, Case{1, 0}, Case{2, 2}, Case{3, 0}, Case{1 << 30, 0}})
        EXPECT_EQ(gyro::flagAt(list, c.n), c.flag) << "n = " << c.n;
    EXPECT_EQ(gyro::flagAt({}, 0), 0);
}

TEST_F(ViewSupport, CellsOutsideTheListOrGoneReadAsNull) {
    platform::GameObject* a = world.createObject("a");
    platform::GameObject* b = world.createObject("b");
    const std::vector<platform::Ref<platform::GameObject>> cells{a, b};
    EXPECT_EQ(gyro::cellAt(cells, 0), a);
    EXPECT_EQ(gyro::cellAt(cells, 1), b);
    EXPECT_EQ(gyro::cellAt(cells, -1), nullptr);
    EXPECT_EQ(gyro::cellAt(cells, 2), nullptr);
    // The list still has two entries after this. Slot 1 is within range but its Ref no longer
    // points to a live object, so the range check alone would not give null.
    platform::destroyImmediate(b);
    EXPECT_EQ(gyro::cellAt(cells, 1), nullptr);
}

TEST_F(ViewSupport, AMissingPictureKeepsTheImageAndIsLogged) {
    const std::string present = "Texture/Test/viewSupport/present";
    // Registers a sprite under a path of the test's own, so the first call has a picture to find
    // and the second, with "absent", has none.
    platform::Resources::registerAsset(present,
                                       [] { return platform::Sprite::whole(std::make_shared<platform::Texture>(8, 8)); });
    platform::GameObject* o = world.createObject("picture");
    auto* image = o->addComponent<platform::Image>();
    gyro::setPicture(platform::Ref<platform::Image>(image), present, "Test page");
    const std::shared_ptr<platform::Sprite> shown = image->sprite();
    ASSERT_NE(shown, nullptr);
    // A picture that is found must not be logged, which also makes sure that the warning checked
    // later comes from the second call.
    EXPECT_FALSE(logged(platform::log::Level::Warn, "picture"));

    gyro::setPicture(image, "Texture/Test/viewSupport/absent", "Test page");
    EXPECT_EQ(image->sprite(), shown);
    EXPECT_TRUE(logged(platform::log::Level::Warn, "Test page picture 'Texture/Test/viewSupport/absent' is missing"));

    // No image: nothing to change, nothing looked up.
    clearLog();
    gyro::setPicture(platform::Ref<platform::Image>(), "Texture/Test/viewSupport/absent", "Test page");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ViewSupport, ClearingAGridDestroysEveryChildAtOnce) {
    platform::GameObject* grid = world.createObject("grid");
    std::vector<platform::Ref<platform::GameObject>> children;
    // Held as Refs, not raw pointers, so that they can be asked after the clearing whether their
    // objects still exist.
    for (const char* name : {"c0", "c1", "c2"}) children.emplace_back(grid->createChild(name));
    gyro::clearChildren(grid);
    // No frame runs before this check, so a view can refill the grid right after clearing it
    // without old cells being counted.
    EXPECT_TRUE(grid->transform().children().empty());
    for (const auto& c : children) EXPECT_EQ(c.get(), nullptr);
    gyro::clearChildren(nullptr);  // a grid that is gone is no fault
}

}  // namespace
