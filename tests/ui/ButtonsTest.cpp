// Button feel on real frames: the press scale keeps mirrored axes, the press is announced on
// the event bus by the object's name, long presses are noted once, containers hand out the
// button sound, and link texts get their underline.

#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/EventsMgr.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/AudioController.h"
#include "services/AudioManager.h"
#include "support/TestWorld.h"
#include "ui/AddBtnPressComponent.h"
#include "ui/LinkButton.h"
#include "ui/OnButtonAudio.h"
#include "ui/OnButtonPressed.h"

namespace {

using platform::GameObject;

class Buttons : public testing_support::TestWorld {
protected:
    // The sound switch and the audio controller outlive a test, so each test starts with the sound
    // on and without players left by another.
    Buttons() {
        gyro::AudioManager::m_isStop = false;
        Engine::AudioController::Depose();
    }
    ~Buttons() override { Engine::AudioController::Depose(); }

    // Compares the whole text, unlike logged(), which looks for a fragment, and counts from the
    // last clearLog().
    int logCount(const std::string& text) const {
        int n = 0;
        for (const auto& l : logLines())
            if (l.text == text) ++n;
        return n;
    }
    // A player is recognised by the name of the object it sits on.
    static int players(const std::string& name) {
        int n = 0;
        for (auto* p : Engine::AudioController::Instance().Players())
            if (p->gameObject().name() == name) ++n;
        return n;
    }
    platform::PointerEventData e;
};

TEST_F(Buttons, PressShrinksAndReleaseRestoresKeepingEachAxisSign) {
    struct Case {
        glm::vec3 start, pressed, released;
    };
    // Only the signs of x and y survive; the sizes do not, and z comes out positive. So {2, -3,
    // -5} becomes {0.92, -0.92, 0.92} when pressed and {1, -1, 1} when released, not its starting
    // scale. A zero counts as positive, as the last case shows.
    const Case cases[] = {
        {{-1, 1, 1}, {-0.92f, 0.92f, 0.92f}, {-1, 1, 1}},
        {{1, 1, 1}, {0.92f, 0.92f, 0.92f}, {1, 1, 1}},
        {{2, -3, -5}, {0.92f, -0.92f, 0.92f}, {1, -1, 1}},
        {{0, -0.5f, 1}, {0.92f, -0.92f, 0.92f}, {1, -1, 1}},
    };
    for (const Case& c : cases) {
        GameObject* o = world.createObject("ok");
        o->transform().setLocalScale(c.start);
        auto* b = o->addComponent<gyro::OnButtonPressed>();
        b->onPointerDown(e);
        EXPECT_EQ(o->transform().localScale(), c.pressed);
        b->onPointerUp(e);
        EXPECT_EQ(o->transform().localScale(), c.released);
        world.destroyImmediate(o);
    }
}

TEST_F(Buttons, APressIsAnnouncedByTheObjectsName) {
    std::vector<std::pair<std::string, GameObject*>> heard;
    // any_cast throws when the event carries anything but a GameObject*, so the handlers check the
    // payload's type too.
    const Engine::CommonEvent onButton([&](const std::any& d) { heard.emplace_back("button", std::any_cast<GameObject*>(d)); });
    const Engine::CommonEvent onClose([&](const std::any& d) { heard.emplace_back("close", std::any_cast<GameObject*>(d)); });
    auto& bus = Engine::EventsMgr::Instance();
    bus.AttachEvent("COMMON_BUTTON_CLICK", onButton);
    bus.AttachEvent("COMMON_CLOSEBUTTON_CLICK", onClose);
    struct Case {
        const char* name;
        const char* key;
    };
    // Only the exact name "close" selects the close event: another case or a longer name makes it
    // an ordinary button.
    for (const Case& c : {Case{"close", "close"}, Case{"Close", "button"}, Case{"closeBtn", "button"}, Case{"start", "button"}}) {
        heard.clear();
        GameObject* o = world.createObject(c.name);
        o->addComponent<gyro::OnButtonPressed>()->onPointerDown(e);
        // Exactly one entry means that a press is announced on one of the two events, not on both.
        ASSERT_EQ(heard.size(), 1u) << c.name;
        EXPECT_EQ(heard[0].first, c.key) << c.name;
        EXPECT_EQ(heard[0].second, o);
        world.destroyImmediate(o);
    }
    // The handlers refer to the local list heard, so they must leave the bus before it goes out of
    // scope.
    bus.DetachEvent("COMMON_BUTTON_CLICK", onButton);
    bus.DetachEvent("COMMON_CLOSEBUTTON_CLICK", onClose);
}

TEST_F(Buttons, HoldingForASecondNotesOneLongPress) {
    GameObject* a = world.createObject("a");
    GameObject* b = world.createObject("b");
    auto* pressed = a->addComponent<gyro::OnButtonPressed>();
    auto* sounding = b->addComponent<gyro::OnButtonAudio>();
    pressed->onPointerDown(e);
    sounding->onPointerDown(e);
    // Sixty frames of 1/60 s make up the one second.
    frames(60);
    EXPECT_EQ(logCount("长按"), 2);  // one for each
    // The note itself ends the press, although no pointer-up has come.
    EXPECT_FALSE(pressed->isDown);
    EXPECT_EQ(a->transform().localScale().x, 0.92f) << "still shrunk until the pointer goes up";

    clearLog();
    pressed->onPointerDown(e);
    frames(6);  // 0.1 s, short of the threshold
    pressed->onPointerExit(e);
    // With the 6 frames before it this makes 1.1 s, past the threshold, so only the exit can
    // explain the missing note.
    frames(60);
    EXPECT_EQ(logCount("长按"), 0) << "leaving the button ends the press";
}

TEST_F(Buttons, TheButtonSoundPlaysOnPointerDown) {
    GameObject* o = world.createObject("b");
    auto* audio = o->addComponent<gyro::OnButtonAudio>();
    audio->onPointerDown(e);
    EXPECT_EQ(players("button"), 1);
    gyro::AudioManager::m_isStop = true;  // the sound switch is off
    audio->onPointerDown(e);
    // Still the one player from the first press: with the switch off, the second press adds none.
    EXPECT_EQ(players("button"), 1);
    gyro::AudioManager::m_isStop = false;
}

TEST_F(Buttons, AContainerGivesTheSoundToActiveControlsFromTheNextFrame) {
    GameObject* list = world.createObject("List");
    list->addComponent<platform::Button>();
    list->addComponent<gyro::AddBtnPressComponent>();
    frames(1);
    EXPECT_NE(list->getComponent<gyro::OnButtonAudio>(), nullptr) << "its own object counts";

    // These children arrive after the container's first frame, so they get the sound only if it
    // goes on looking for new controls.
    GameObject* cell = list->createChild("Cell");
    cell->addComponent<platform::Button>();
    GameObject* toggle = list->createChild("Toggle");
    toggle->addComponent<platform::Toggle>();
    GameObject* hidden = list->createChild("Hidden");
    hidden->addComponent<platform::Button>();
    hidden->setActive(false);
    GameObject* disabled = list->createChild("Disabled");
    disabled->addComponent<platform::Button>()->setEnabled(false);
    GameObject* plain = list->createChild("Plain");
    plain->addComponent<platform::Image>();
    // Adding a control does nothing by itself; the container acts when a frame runs.
    EXPECT_EQ(cell->getComponent<gyro::OnButtonAudio>(), nullptr);

    // Several frames rather than one, so that a container which looks again without checking would
    // show up as a second component.
    frames(3);
    EXPECT_EQ(cell->getComponents<gyro::OnButtonAudio>().size(), 1u) << "never a second one";
    EXPECT_EQ(toggle->getComponents<gyro::OnButtonAudio>().size(), 1u);
    EXPECT_EQ(hidden->getComponents<gyro::OnButtonAudio>().size(), 0u);
    EXPECT_EQ(disabled->getComponents<gyro::OnButtonAudio>().size(), 0u);
    EXPECT_EQ(plain->getComponents<gyro::OnButtonAudio>().size(), 0u);
    EXPECT_EQ(list->getComponents<gyro::OnButtonAudio>().size(), 1u);
}

TEST_F(Buttons, UnderlineCountRoundsHalvesToEven) {
    struct Case {
        float text, underscore;
        int count;
    };
    // The count is text width over underscore width, rounded, and at least 1. Halves go to the
    // even neighbour: 25 / 10 = 2.5 gives 2, while 35 / 10 = 3.5 gives 4. 4 / 10 rounds to 0 and
    // is raised to 1, and a zero-width underscore or a NaN width gives 1 as well.
    const Case cases[] = {{25, 10, 2}, {35, 10, 4}, {30, 10, 3}, {31, 10, 3},           {4, 10, 1},
                          {15, 10, 2}, {0, 10, 1},  {30, 0, 1},  {std::nanf(""), 10, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(gyro::LinkButton::underlineCount(c.text, c.underscore), c.count) << c.text << " / " << c.underscore;
}

TEST_F(Buttons, ALinkGetsItsUnderlineAndButtonOneSecondAfterStart) {
    GameObject* o = world.createObject("Link");
    o->addComponent<platform::RectTransform>()->setSizeDelta({300, 40});
    auto* text = o->addComponent<platform::Text>();
    text->setFontSize(24);
    // Text made of underscores has a known answer in any font: its width over that of one
    // underscore is 6, so the underline must be the same string.
    text->setText("______");  // exactly six underscores wide
    auto* link = o->addComponent<gyro::LinkButton>();
    // The link finds the text on its own object as soon as it is added, before any frame.
    EXPECT_EQ(link->linkText.get(), text);
    // 50 frames are about 0.83 s, still short of the second; the 20 further on bring the total to
    // about 1.17 s.
    frames(50);
    EXPECT_EQ(o->transform().childCount(), 0u);
    EXPECT_EQ(o->getComponent<platform::Button>(), nullptr);
    frames(20);
    ASSERT_EQ(o->transform().childCount(), 1u);
    GameObject& line = o->transform().child(0)->gameObject();
    EXPECT_EQ(line.name(), "Underline");
    auto* under = line.getComponent<platform::Text>();
    ASSERT_NE(under, nullptr);
    // Without a font the width would be 0 and the count would fall back to 1, so this stops with a
    // clearer message than the comparison below.
    ASSERT_GT(text->preferredWidth(), 0.0f) << "no font to measure with";
    EXPECT_EQ(under->text(), "______");
    EXPECT_EQ(under->fontSize(), 24);
    // A copy that kept the link component would go on to make an underline of its own.
    EXPECT_EQ(line.getComponent<gyro::LinkButton>(), nullptr) << "the copy is no link of its own";
    const auto* rt = line.getComponent<platform::RectTransform>();
    // Anchors from corner to corner tie the underline to the whole rectangle of the link.
    EXPECT_EQ(rt->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rt->anchorMax(), glm::vec2(1, 1));

    auto* button = o->getComponent<platform::Button>();
    ASSERT_NE(button, nullptr);
    button->press();
    EXPECT_EQ(logCount("onClick"), 1);
    // Two more seconds, enough for a repeating timer to add a second underline.
    frames(120);
    EXPECT_EQ(o->transform().childCount(), 1u) << "one underline only";
}

}  // namespace
