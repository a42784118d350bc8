#pragma once
// The run state: the current run's type, points and coins, the token list that feeds the
// tube, the settlement at the end of a run and the coin rules. Created on first use, it loads
// the player record and parses the level tables; it lives for the whole process, so its fields
// carry over from one scene to the next. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "levels/MissionData.h"
#include "platform/core/Object.h"
#include "run/RunRecorder.h"

namespace gyro {

class MainView;
class UserInfo;

// A level of an installed custom pack, played like a challenge.
struct CustomRun {
    std::string packName;
    std::string packChecksum;
    std::int32_t index = 0;  // 0-based position in the pack
    std::string levelName;
    std::string script;
    std::vector<MissionData> tokens;
};

class GameManager : public Util::Singleton<GameManager> {
public:
    static constexpr std::int64_t kRoadSkinPrice = 500;
    // m_gameTp of a custom level: a challenge to the tube, but no numbered one.
    static constexpr std::int32_t kCustomRunType = 1000;

    GameManager() = default;

    // The run screen while it exists (it registers and clears itself).
    platform::Ref<MainView> m_MainView;
    // A run is in progress; an end of run is settled only while it is set.
    bool m_isGameStart = false;
    // The current run has been revived at least once.
    bool m_isGameReStart = false;
    // 0 endless run, 1 to 50 the challenge of that number.
    std::int32_t m_gameTp = 0;
    // Gaps passed in this run.
    std::int32_t m_gamePoints = 0;
    // Points earned since the first revive.
    std::int32_t m_gamesavePoints = 0;
    // Coin gems picked up in this run (run coins, not the player's coins).
    std::int32_t m_gameScore = 0;
    // The live player record, owned by SaveDataManager for the whole process.
    UserInfo* m_UserInfo = nullptr;
    // Next token to hand out.
    std::int32_t m_missionInd = 0;
    // Points counted toward a challenge's progress bar.
    std::int32_t m_passMissionInd = 0;
    // The challenge's tokens followed by the end token.
    std::vector<MissionData> m_missionDatas;
    // The endless run's current piece.
    std::vector<MissionData> m_relDatas;
    // Obstacle contacts are ignored while set.
    bool m_isWudi = false;
    // The custom level being played (m_gameTp is kCustomRunType), else empty.
    std::optional<CustomRun> m_custom;
    // Ball and tube skin of the run on screen, fixed when the run screen starts (a replay
    // brings its own).
    std::int32_t m_runBall = 1;
    std::int32_t m_runSkin = 1;
    // Told when the player wins a custom level; true when it is the level's first pass (the
    // marks live beside the record, with the screens that show them).
    std::function<bool(const CustomRun&)> m_onCustomPassed;
    // Records every run; plays a recorded one back.
    RunRecorder m_recorder;

    // Prepares a run (0 endless, 1 to 50 challenge) and switches to the run scene. Any other
    // type is refused with a logged error and changes nothing.
    void initGame(std::int32_t tp);
    // Prepares a run of a custom level (its tokens, then the finish) and switches to the run
    // scene. A level without tokens is refused with a logged error.
    void initCustomGame(CustomRun level);
    // Plays a recorded run in the run scene in place of the player and switches to it; false,
    // with a logged reason, when the run cannot be played (an unknown run type, a custom level
    // whose script does not read).
    bool playReplay(ReplayRun run);
    // The run screen started: fixes the run's ball and skin, seeds the random source and
    // begins recording (or playing back) the run.
    void beginRunScreen();
    // The tube skin segments wear: the run's while a run screen is live, else the player's.
    std::int32_t tubeSkin();
    // The run begins: the tube streams and the music plays. `tp` is not used.
    void startGame(std::int32_t tp);
    // Revives the ball after a death; points and run coins carry on.
    void reStartGame();
    // Ends and settles the run; a run ends once, later calls only stop the music.
    void endGame(bool isWin);

    void addPoin(std::int32_t val);
    void addScore(std::int32_t val);
    // Changes the player's coins; a change that would leave them negative returns false and
    // changes nothing.
    bool addCoin(std::int32_t addVal);
    // Buys tube skin `ind` (1 to 20) unless owned; false when the coins do not reach.
    bool buyRoadSkin(std::int32_t ind);
    // Saves the player record: at every screen change, and right after each change the player
    // must not lose to a crash (a purchase, a settled run, coins paid, a prize).
    void OnPause();

    // The next segment token for the tube; never fails.
    MissionData getMissionData();
    static std::vector<MissionData> priaseMissData(std::string_view str);

    // Challenge progress in [0, 1] and its display text ("50%"); 0 outside a challenge.
    float passProgress() const;
    std::string passProgressText() const;

    std::string GetBallReLockStr(std::int32_t ind) const;
    std::string GetBallReLockJinduStr(std::int32_t ind) const;

protected:
    void Init() override;

private:
    void LoadData();
    void resetRun(std::int32_t tp);
    void refillFromPiece(std::size_t piece);
};

}  // namespace gyro
