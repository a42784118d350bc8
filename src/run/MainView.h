#pragma once
// The run screen: builds the tube and the ball when the run scene starts, steers, streams the
// tube ahead of the ball, and shows the end of a run. The run state (GameManager) calls it
// while it is registered in GameManager::m_MainView. The obstacle colour it hands to every
// segment is static, shared by the segments of whatever scene is live.

#include <any>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "frame/ViewBase.h"
#include "levels/AppConst.h"
#include "levels/MissionData.h"
#include "platform/core/Object.h"
#include "platform/tween/Ramp.h"
#include "run/MoveAnimation.h"
#include "run/Replay.h"

namespace platform {
class GameObject;
class Slider;
class Text;
}  // namespace platform

namespace gyro {

class MainView : public ViewBase<MainView> {
public:
    // Each segment copies the current obstacle colour when it starts.
    static inline glm::vec4 m_trapColor = rgb255(255, 235, 4);
    // Obstacle palette of the light tube skins.
    static constexpr std::array<glm::vec4, 12> m_trapColors1 = {
        rgb255(255, 170, 12), rgb255(104, 42, 238), rgb255(227, 43, 85),  rgb255(26, 209, 218),
        rgb255(31, 130, 249), rgb255(76, 201, 36),  rgb255(202, 38, 227), rgb255(53, 146, 90),
        rgb255(255, 95, 0),   rgb255(47, 1, 27),    rgb255(255, 70, 184), rgb255(132, 65, 74),
    };
    // Obstacle palette of the dark tube skins (see isDarkSkin).
    static constexpr std::array<glm::vec4, 9> m_trapColors2 = {
        rgb255(255, 170, 12), rgb255(104, 42, 238), rgb255(227, 43, 85), rgb255(26, 209, 218), rgb255(31, 130, 249),
        rgb255(76, 201, 36),  rgb255(202, 38, 227), rgb255(255, 95, 0),  rgb255(255, 70, 184),
    };

    static constexpr bool isDarkSkin(int tunnelInd) {
        return tunnelInd == 2 || tunnelInd == 17 || tunnelInd == 18 || tunnelInd == 19 || tunnelInd == 20;
    }
    static std::span<const glm::vec4> trapPalette(int tunnelInd) {
        if (isDarkSkin(tunnelInd)) return m_trapColors2;
        return m_trapColors1;
    }

    // In the endless run, draws a new obstacle colour from the palette of the player's tube
    // skin; during a challenge the colour stays. Needs no live run screen.
    static void randColor();

    // --- scene references (named like the fields in the run scene) ---
    platform::Ref<platform::GameObject> m_finger;
    glm::vec2 m_touchPos{0.0f};
    platform::Ref<platform::GameObject> m_ballBgObj;
    platform::Ref<platform::GameObject> m_ballObj;
    platform::Ref<platform::GameObject> m_ballBreakObj;
    platform::Ref<platform::GameObject> m_ballRunEf;
    platform::Ref<platform::Slider> m_misSlider;
    platform::Ref<platform::Text> m_misSLv;
    platform::Ref<platform::Text> m_misNLv;
    platform::Ref<platform::Text> m_sliVal;
    platform::Ref<platform::GameObject> m_ballObjRoot;
    platform::Ref<platform::Text> m_scoreTxt;
    platform::Ref<platform::Text> m_coinTxt;
    platform::Ref<platform::GameObject> m_mainMenuView;
    platform::Ref<platform::GameObject> m_faileView;
    platform::Ref<platform::GameObject> m_winView;
    // The pause panel (carries a PausePanel); shown while the run is paused.
    platform::Ref<platform::GameObject> m_pauseView;
    // The challenge-complete panel (carries a CompletePanel); shown when a challenge is won.
    platform::Ref<platform::GameObject> m_completeView;
    // Steering by keys, the d-pad and the stick, at full travel.
    float m_keySteerDegreesPerSecond = 180.0f;
    // Steering by a drag, per pixel of the 720x1280 reference layout: a window of another height
    // turns by the same share of its height (see steerDegreesPerScreenPixel).
    float m_steerDegreesPerPixel = 0.35f;
    platform::Ref<platform::GameObject> m_trapRoot;
    std::vector<platform::Ref<platform::GameObject>> m_tunnels;
    std::int32_t m_tunnelStartZ = -20;
    std::int32_t m_tunnelStartNewZ = 45;

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void onCloned(const platform::CloneMap& map) override;

    void clickStartGame();
    // Requests of the run state, made only while this screen is registered (virtual, so a
    // test can stand in for the screen).
    virtual void endGame(bool isWin);
    virtual void reStartGame();
    virtual void wudi(float tims);
    void wudiEnd();
    void saveEf(const std::any& data);
    void backHome();
    void changeTunnel(int ind);
    void changeBallObj(int ind);
    virtual void flushScore();
    virtual void flushPoint();

    // The tube stream.
    void addTunnel(int tp);
    void addTunnel(const MissionData& data);
    void addMission();

    // Steering: the play area's press and release, and one pointer sample per frame.
    void onTouchEnter();
    void onTouchExit();
    void onTouchMove(const glm::vec3& pos);
    // The turn of a drag of one pixel of the window as it is now.
    float steerDegreesPerScreenPixel() const;
    // Takes the steering settings (the event's data is the new GameSettings).
    void onSettingsChanged(const std::any& data);

    // Pause (a run in progress only): the world's time stands still, so the carrier, the
    // obstacles, their motions, the invulnerability and every delayed call of the run wait;
    // steering lets go, and a key or finger held across the pause steers again only after it
    // was released. Nothing is saved or settled by pausing.
    void pause();
    void resume();
    bool paused() const { return m_paused; }
    // Home from the pause panel: the run ends as a death would, settled as usual, without
    // the fail panel and its revive; then the fail panel's way home pays and leaves.
    void quitRun();

    // Segments placed by this screen so far (the first ten included); a frame that places one
    // allocates, and the components that come with it start at the beginning of the next.
    std::uint64_t segmentsPlaced() const { return m_segmentsPlaced; }
    int ballInd() const { return m_ballInd; }
    MoveAnimation* ballAni() const { return m_ballAni.get(); }
    bool isMouseDown() const { return m_isMouseDown; }
    bool isTrap() const { return m_isTrap; }
    int skipTrap() const { return m_skipTrap; }
    int skipTrapMax() const { return m_skipTrapMax; }

private:
    platform::GameObject* placeSegment(const platform::GameObject& templ);
    void replayInput(ReplayEventKind kind);
    void streamTube();
    // Turns the carrier and the ball root about the tube's axis; the frame's turns add up
    // for the recording.
    void turn(float degrees);
    void steerByAxis();

    std::int32_t m_ballInd = 0;
    platform::Ref<MoveAnimation> m_ballAni;
    bool m_isMouseDown = false;
    bool m_isTrap = true;
    std::int32_t m_skipTrap = 0;
    std::int32_t m_skipTrapMax = 10;
    bool m_paused = false;
    bool m_quitting = false;
    // Set by a pause: the steering axis counts again once it has come back to rest.
    bool m_steerLatched = false;
    float m_frameTurn = 0.0f;
    std::uint64_t m_segmentsPlaced = 0;
    // A challenge's progress bar eases to the share passed in kProgressSeconds after each point.
    static constexpr float kProgressSeconds = 0.1f;
    platform::tween::Ramp m_progress;
};

}  // namespace gyro
