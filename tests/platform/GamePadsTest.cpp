// Game controllers through SDL's own game controller interface, with a virtual pad that is
// plugged in, pressed, pushed and unplugged as a real one would be.

#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/GamePads.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace {

using platform::InputEvent;

class GamePadsTest : public testing_support::TestWorld {
protected:
    GamePadsTest() { available = platform::GamePads::initSubsystem(); }
    ~GamePadsTest() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        pump();
        if (available) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // What SDL has queued, through the pads, into the world's input for the next frame.
    std::vector<InputEvent> pump() {
        SDL_JoystickUpdate();
        std::vector<InputEvent> out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads.handle(e, out);
        for (const InputEvent& ev : out) world.service<platform::Input>().scripted().queue(ev);
        return out;
    }
    SDL_Joystick* plugIn() {
        device =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0) return nullptr;
        pump();
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    }

    bool available = false;
    int device = -1;
    platform::GamePads pads;
};

TEST_F(GamePadsTest, APadPluggedInPressedPushedAndUnpluggedDrivesTheActions) {
    if (!available) GTEST_SKIP() << "no game controller subsystem here";
    SDL_Joystick* pad = plugIn();
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    ASSERT_EQ(pads.connected(), 1u);
    platform::Input& in = world.service<platform::Input>();

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 1);  // no action of the game
    pump();
    frames(1);
    EXPECT_TRUE(in.actionPressed(platform::Action::Pause));
    EXPECT_FLOAT_EQ(in.axis(platform::Action::Steer), -1.0f);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    frames(1);
    EXPECT_FALSE(in.actionHeld(platform::Action::Pause));
    EXPECT_TRUE(in.actionPressed(platform::Action::Confirm));

    // Unplugged with the stick pushed and A held: nothing stays pushed or held.
    SDL_JoystickDetachVirtual(device);
    device = -1;
    pump();
    frames(1);
    EXPECT_EQ(pads.connected(), 0u);
    EXPECT_FLOAT_EQ(in.axis(platform::Action::Steer), 0.0f);
    EXPECT_FALSE(in.actionHeld(platform::Action::Confirm));

    // Plugged in again: it works again.
    pad = plugIn();
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    pump();
    frames(1);
    EXPECT_FLOAT_EQ(in.axis(platform::Action::Steer), 1.0f);
    EXPECT_TRUE(logged(platform::log::Level::Info, "Game controller connected"));
    EXPECT_TRUE(logged(platform::log::Level::Info, "Game controller disconnected"));
}

}  // namespace
