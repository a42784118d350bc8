// Dialog pages placed from their templates under "SecPage" and wired by object name.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/PopDialogControl.h"
#include "ui/TipsDialogView.h"
#include "ui/UiUtil.h"

namespace {

using gyro::PopDialogControl;
using platform::GameObject;

// Drives PopDialogControl and UiUtil in a test world and checks what they put into the scene. A
// test creates the object that pages hang under, asks the shared control for a page, then finds
// parts of that page by object name to read their texts and press their buttons. Callbacks run
// within the press itself, so their effects are checked with no frame in between. Closing the
// loading overlay is different: a frame is run before the children are counted.
class Dialogs : public testing_support::TestWorld {
protected:
    // Searches depth first and tests the object itself before its children, so with duplicate
    // names the first one in that order wins. Null means that no object in the whole subtree has
    // the name.
    GameObject* child(GameObject& page, const std::string& name) {
        if (page.name() == name) return &page;
        for (auto* c : page.transform().children())
            if (auto* found = child(c->gameObject(), name)) return found;
        return nullptr;
    }
    platform::Button& button(GameObject& page, const std::string& name) {
        auto* go = child(page, name);
        EXPECT_NE(go, nullptr) << name;
        return *go->getComponent<platform::Button>();
    }
    PopDialogControl& ctl = PopDialogControl::Instance();
};

TEST_F(Dialogs, NothingIsPlacedWithoutAnActiveSecPage) {
    auto* hidden = world.createObject("SecPage");
    hidden->setActive(false);
    // Counted after the hidden SecPage exists, so an equal count at the end shows that no call
    // left a page behind, not even one without a parent.
    const std::size_t before = world.objectCount();
    auto noop = [] {};
    // One function type for all the call forms lets the same null check run over each of them.
    const std::vector<std::function<GameObject*()>> calls = {
        [&] { return ctl.popSecPageDialog(PopDialogControl::kDialogueBox); },
        [&] { return ctl.popSecPageDialog(PopDialogControl::kDialogueBox, noop); },
        [&] { return ctl.popSecPageDialog(PopDialogControl::kDialogueBox, "x", noop, noop); },
        [&] { return ctl.popDialogueBox(); },
    };
    for (const auto& call : calls) EXPECT_EQ(call(), nullptr);
    EXPECT_EQ(world.objectCount(), before);
}

TEST_F(Dialogs, PagesGoUnderSecPageAndMissingTemplatesGiveNull) {
    auto* secPage = world.createObject("SecPage");
    // The offset gives the zero check below its meaning: a page left at the world origin would
    // read -100, -50, 0 in local terms.
    secPage->transform().setLocalPosition({100.0f, 50.0f, 0.0f});
    GameObject* page = ctl.popDialogueBox();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->transform().parent(), &secPage->transform());
    EXPECT_EQ(page->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(page->activeInHierarchy());
    EXPECT_NE(ctl.popDialogueBox(), page);  // a second call makes a second page

    // SecPage is active here, so null can only come from the template path, empty in one call and
    // unknown in the other.
    EXPECT_EQ(ctl.popSecPageDialog(""), nullptr);
    EXPECT_EQ(ctl.popSecPageDialog("Prefab/Public/NoSuchDialog"), nullptr);
}

TEST_F(Dialogs, FourArgumentFormWiresOnlyWhenTheSecondCallbackIsSet) {
    world.createObject("SecPage");
    std::vector<std::string> calls;
    auto func = [&] { calls.push_back("func"); };
    auto funca = [&] { calls.push_back("funca"); };

    // The first callback is given but the second is null, and that alone decides: the message is
    // not written and "button" gets no listener.
    GameObject* plain = ctl.popSecPageDialog(PopDialogControl::kDialogueBox, "message", func, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(child(*plain, "tip")->getComponent<platform::Text>()->text(), "");
    EXPECT_EQ(button(*plain, "button").onClick().listenerCount(), 0u);

    GameObject* wired = ctl.popSecPageDialog(PopDialogControl::kDialogueBox, "message", func, funca);
    ASSERT_NE(wired, nullptr);
    EXPECT_EQ(child(*wired, "tip")->getComponent<platform::Text>()->text(), "message");
    // "button" runs the first callback, while "button1" and "close" both run the second, which
    // gives func, funca, funca for one press each.
    for (const char* name : {"button", "button1", "close"}) button(*wired, name).press();
    EXPECT_EQ(calls, (std::vector<std::string>{"func", "funca", "funca"}));

    calls.clear();
    GameObject* twoArg = ctl.popSecPageDialog(PopDialogControl::kDialogueBox, func);
    button(*twoArg, "button").press();
    // In the two-argument form "close" has no caller's callback, so this press must add nothing to
    // the list.
    button(*twoArg, "close").press();
    EXPECT_EQ(calls, (std::vector<std::string>{"func"}));
}

TEST_F(Dialogs, TipsDialogShowsTheMessageAndWiresOnlyWithACallback) {
    world.createObject("SecPage");
    int sure = 0;
    int closed = 0;
    // Without the middle callback the message still appears, unlike in the four-argument form
    // above, but neither button is wired. The closing callback is dropped even though it was
    // passed.
    GameObject* unwired = ctl.popTipsDialog("网络不稳定", nullptr, [&] { ++closed; });
    ASSERT_NE(unwired, nullptr);
    auto* view = unwired->getComponent<gyro::TipsDialogView>();
    ASSERT_TRUE(view && view->m_Content);
    EXPECT_EQ(view->m_Content->text(), "网络不稳定");
    EXPECT_EQ(button(*unwired, "sure").onClick().listenerCount(), 0u);
    EXPECT_EQ(button(*unwired, "close").onClick().listenerCount(), 0u);

    GameObject* wired = ctl.popTipsDialog(
        "again", [&] { ++sure; }, [&] { ++closed; });
    button(*wired, "sure").press();
    button(*wired, "close").press();
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_NE(wired->getComponent<gyro::TipsDialogView>()->m_SureImg.get(), nullptr);
}

TEST_F(Dialogs, LoadingOverlayOpensAndCloses) {
    // The overlay hangs under "SecPageCanvas", not under the "SecPage" object that the dialogs
    // use.
    auto* canvas = world.createObject("SecPageCanvas");
    ctl.CloseLoading();  // nothing shown: nothing happens
    frames(1);
    EXPECT_EQ(canvas->transform().childCount(), 0u);
    ctl.OpenLoading();
    ASSERT_EQ(canvas->transform().childCount(), 1u);
    EXPECT_EQ(canvas->transform().child(0)->gameObject().name(), PopDialogControl::kLoadingName);
    ctl.CloseLoading();
    // The children are counted a frame after the close, so a removal put off until the end of the
    // frame passes too. Opening gets no such frame and must show its child at once.
    frames(1);
    EXPECT_EQ(canvas->transform().childCount(), 0u);
}

TEST_F(Dialogs, ShowTextPlacesAStyledLabelAtAWorldPosition) {
    auto* parent = world.createObject("Hud");
    parent->transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    GameObject* label = gyro::UiUtil::Instance().ShowText(parent->transform(), {3.0f, 4.0f, 0.0f}, "+5",
                                                          platform::Color(1.0f, 0.0f, 0.0f, 1.0f), 40);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform().parent(), &parent->transform());
    EXPECT_NEAR(label->transform().position().x, 3.0f, 1e-4f);
    // The position passed in is a world position: 3 under a parent at 10 gives a local x of 3 - 10
    // = -7.
    EXPECT_NEAR(label->transform().localPosition().x, -7.0f, 1e-4f);
    auto* text = label->getComponent<platform::Text>();
    EXPECT_EQ(text->text(), "+5");
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_EQ(text->color(), platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The form without a colour falls back to Color(1.0f).
    EXPECT_EQ(gyro::UiUtil::Instance().ShowText(parent->transform(), {}, "w", 20)->getComponent<platform::Text>()->color(),
              platform::Color(1.0f));
}

}  // namespace
