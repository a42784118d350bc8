// The settings popup on real frames: icons from the record, switches saved at once (read back
// from the store file on disk), the sound gate, and the camera while the popup is up.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/UserInfo.h"
#include "screens/ScreenFixture.h"
#include "screens/SysSetView.h"
#include "services/AudioManager.h"

namespace {

using gyro::AudioManager;
using gyro::SysSetView;

std::string spriteOf(const platform::Image* img) { return img && img->sprite() ? img->sprite()->name() : std::string("<none>"); }

class Settings : public screens_test::ScreenFixture {
protected:
    Settings() {
        // The four pictures have to exist before a popup starts, since it loads its icons by these
        // names.
        for (const char* p : {SysSetView::kSoundOn, SysSetView::kSoundOff, SysSetView::kShockOn, SysSetView::kShockOff})
            ensurePicture(p);
        camera = world.createObject("Main Camera");
        // The tag marks this as the main camera, the one whose mask the popup changes.
        camera->setTag("MainCamera");
        camera->addComponent<platform::Camera>();
    }

    // The popup as a scene holds it: inactive until the menu shows it.
    SysSetView& build() {
        popup = world.createObject("m_sysSetView");
        // Made inactive before the view is added, so that the view does not start until show().
        // Otherwise the icons would be set while its image fields are still empty.
        popup->setActive(false);
        auto* view = popup->addComponent<SysSetView>();
        // Pairs each child's name with the field it fills, which stands in for the links a scene
        // file would hold.
        for (auto [name, field] : {std::pair{"m_soundSp", &SysSetView::m_soundSp}, std::pair{"m_yaoSp", &SysSetView::m_yaoSp}}) {
            platform::GameObject* o = popup->createChild(name);
            o->addComponent<platform::RectTransform>()->setSizeDelta({10, 10});
            view->*field = o->addComponent<platform::Image>();
        }
        return *view;
    }
    // The frame after activation gives the view its start, where the icons are read from the
    // record.
    void show() {
        popup->setActive(true);
        frames(1);
    }

    platform::GameObject* camera = nullptr;
    platform::GameObject* popup = nullptr;
};

TEST_F(Settings, IconsFollowTheRecordWhenThePopupFirstStarts) {
    struct Case {
        bool sound, yao;
        const char* soundIcon;
        const char* yaoIcon;
    };
    const Case cases[] = {
        {true, true, SysSetView::kSoundOn, SysSetView::kShockOn},  // a new player
        {false, true, SysSetView::kSoundOff, SysSetView::kShockOn},
        {true, false, SysSetView::kSoundOn, SysSetView::kShockOff},
    };
    // Each case needs a popup of its own, because the icons are read from the record only at the
    // first start; reusing one would show the first case's icons again.
    for (const Case& c : cases) {
        user().SoundState = c.sound;
        user().YaoState = c.yao;
        SysSetView& view = build();
        EXPECT_EQ(spriteOf(view.m_soundSp.get()), "<none>") << "nothing is read before the popup is shown";
        show();
        EXPECT_EQ(spriteOf(view.m_soundSp.get()), c.soundIcon);
        EXPECT_EQ(spriteOf(view.m_yaoSp.get()), c.yaoIcon);
        // The vibration icon takes its picture's own size.
        const auto* rt = view.m_yaoSp.get()->gameObject().getComponent<platform::RectTransform>();
        // Both axes are checked against the sprite, since the child was made with a size of 10 by
        // 10 that the view has to replace.
        EXPECT_EQ(rt->sizeDelta().x, view.m_yaoSp.get()->sprite()->size().x);
        EXPECT_EQ(rt->sizeDelta().y, view.m_yaoSp.get()->sprite()->size().y);
        world.destroyImmediate(popup);
    }
}

TEST_F(Settings, EverySwitchIsOnDiskWhenTheClickReturns) {
    EXPECT_TRUE(user().SoundState);
    SysSetView& view = build();
    show();
    // Starting with nothing on disk proves that what is read after the first click was written by
    // that click.
    ASSERT_TRUE(savedOnDisk().is_null()) << "a new player has nothing saved yet";

    struct Step {
        void (SysSetView::*click)();
        bool sound, yao, isStop;
        const char* soundIcon;
        const char* yaoIcon;
    };
    // The rows build on each other, since one popup takes all four clicks: sound off, vibration
    // off, sound on, vibration on. isStop is the opposite of sound in each row and does not react
    // to the vibration switch.
    const Step steps[] = {
        {&SysSetView::clickSound, false, true, true, SysSetView::kSoundOff, SysSetView::kShockOn},
        {&SysSetView::clickYao, false, false, true, SysSetView::kSoundOff, SysSetView::kShockOff},
        {&SysSetView::clickSound, true, false, false, SysSetView::kSoundOn, SysSetView::kShockOff},
        {&SysSetView::clickYao, true, true, false, SysSetView::kSoundOn, SysSetView::kShockOn},  // back where it began
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        (view.*s.click)();
        // Read straight after the click with no frame in between, so a save put off to a later
        // frame would fail here.
        const auto disk = savedOnDisk();
        ASSERT_TRUE(disk.is_object());
        EXPECT_EQ(disk["SoundState"], s.sound);
        EXPECT_EQ(disk["YaoState"], s.yao);
        EXPECT_EQ(user().SoundState, s.sound);
        EXPECT_EQ(user().YaoState, s.yao);
        EXPECT_EQ(AudioManager::m_isStop, s.isStop);
        EXPECT_EQ(spriteOf(view.m_soundSp.get()), s.soundIcon);
        EXPECT_EQ(spriteOf(view.m_yaoSp.get()), s.yaoIcon);
    }
}

// The first start reads the record, and after that only the switches change the icons. The second
// show() therefore brings back the picture set by clickSound.
TEST_F(Settings, ReopeningKeepsTheIconsTheSwitchesSet) {
    SysSetView& view = build();
    show();
    view.clickSound();
    view.clickBack();
    EXPECT_FALSE(popup->activeSelf());
    // Something else turns the sound back on meanwhile; the popup does not read the record again.
    user().SoundState = true;
    show();
    EXPECT_EQ(spriteOf(view.m_soundSp.get()), SysSetView::kSoundOff);
}

TEST_F(Settings, TheCameraDrawsOnlyTheUiLayerWhileThePopupIsUp) {
    build();
    auto* cam = camera->getComponent<platform::Camera>();
    // All 32 bits set means that the camera draws every layer; this is the value that closing has
    // to bring back.
    EXPECT_EQ(cam->cullingMask, 0xFFFFFFFFu);
    show();
    EXPECT_TRUE(cam->drawsLayer(SysSetView::kUiLayer));
    EXPECT_FALSE(cam->drawsLayer(0));
    popup->getComponent<SysSetView>()->clickBack();
    EXPECT_EQ(cam->cullingMask, 0xFFFFFFFFu);
    // Opened a second time because the mask has to be narrowed at each showing, not just at the
    // first start.
    show();
    EXPECT_FALSE(cam->drawsLayer(0));
    // Deactivated without clickBack, which shows that the mask is restored by the popup going
    // inactive and not by the button alone.
    popup->setActive(false);  // the back key closes it the same way
    EXPECT_EQ(cam->cullingMask, 0xFFFFFFFFu);
}

}  // namespace
