#pragma once
// Moves the achievement counters of the player record and, after each move, unlocks every
// still-locked ball whose condition of that kind is now met. Holds nothing but the unlocks
// still to be announced.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "frame/Singleton.h"
#include "frame/Texts.h"

namespace gyro {

class UserInfo;

class AchieveManager : public Util::Singleton<AchieveManager> {
public:
    void addGetPoints(std::int64_t num);       // kind 1: best points of an endless run
    void addRunMission(std::int32_t missInd);  // kind 2: +1 per challenge passed the first time
    void addSeeAd(std::int64_t num);           // kind 3: adverts watched to the end
    void addGetDiamond(std::int64_t num);      // kind 4: most coins of an endless run
    void addBreakScMax(std::int64_t num);      // kind 5: best score beaten
    void addDieSco(std::int64_t num);          // kind 6: points of the last endless run
    void addSaveGetSco(std::int64_t num);      // kind 7: points after revives, in total
    void addCostDiamond(std::int64_t num);     // kind 8: coins spent, in total
    void addRollGift(std::int64_t num);        // kind 9: prize-wheel spins
    void addGetPointsNon(std::int64_t num);    // kind 10: best points of a run without coins
    void addPlayOnce(std::int64_t num);        // kinds 11 and 12: runs ended

    // The unlock scan of kind tp over balls 2 to 51.
    void addAchieveInfo(std::int32_t tp);

    // Balls unlocked and not yet announced, oldest first: the toast takes them one by one
    // when no run is in progress, in whichever scene is up by then.
    std::optional<std::int32_t> takeNewBall();
    bool hasNewBall() const { return !m_newBalls.empty(); }

    // The condition text of list-A ball `ind` (0 to 51) in the shown language, e.g. "Get 10
    // points"; empty for a ball without a condition, and (with a warning) for a number outside
    // the table. ballReLockText is its text key with the threshold, for a label that follows
    // a change of language.
    static std::string GetBallReLockStr(std::int32_t ind);
    static KeyedText ballReLockText(std::int32_t ind);
    // The progress text, counter " / " threshold, e.g. "7 / 10"; kind 6 always reads "0 / 1".
    static std::string GetBallReLockJinduStr(std::int32_t ind);

    // Where the live record is reached. By default SaveDataManager's record; the run state
    // installs its own accessor so that a counter moved first loads the stored record.
    using RecordSource = std::function<UserInfo&()>;
    static void setRecordSource(RecordSource source);
    static UserInfo& record();

protected:
    void Init() override {}

private:
    std::deque<std::int32_t> m_newBalls;
};

}  // namespace gyro
