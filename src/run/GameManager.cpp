/*
 * Carries a run from its setup to its settlement. initGame() or initCustomGame() fills the token
 * list and loads the run scene, whose screen then calls beginRunScreen() to fix seed, ball and
 * skin. During the run getMissionData() hands out tokens, while addPoin() and addScore() count and
 * tell the view. endGame() writes the result into the player record and saves it. A replay takes
 * the same path with its recorded values but leaves endGame() before the settlement.
 */
#include "run/GameManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "frame/EventsMgr.h"
#include "frame/SceneManager.h"
#include "levels/AppConst.h"
#include "levels/LevelScriptCheck.h"
#include "levels/MissionParser.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "progress/AchieveManager.h"
#include "progress/PlayStats.h"
#include "progress/SaveDataManager.h"
#include "progress/UserInfo.h"
#include "run/MainView.h"
#include "services/AudioManager.h"

namespace gyro {

namespace {
constexpr const char* kRunMusic = "bgm";
constexpr const char* kCoinRefresh = "Coin_Reflush";

// A counter reported before any screen touched the run state (a start-up advert) must land in
// the stored record, so the achievements reach the record through the run state, which loads
// it on first use.
const bool kRecordThroughRunState = [] {
    AchieveManager::setRecordSource([]() -> UserInfo& { return *GameManager::Instance().m_UserInfo; });
    return true;
}();
}  // namespace

void GameManager::Init() {
    // The record is read before LoadData() takes its address into m_UserInfo.
    SaveDataManager::Instance().ReadData();
    LoadData();
    AppConst::parseTables();
    m_recorder.setStoreFolder(platform::Paths::dataDir() + "/replays");
    if (!RunRecorder::s_sessionFileAtStart.empty()) m_recorder.setSessionFile(RunRecorder::s_sessionFileAtStart);
}

void GameManager::LoadData() { m_UserInfo = &SaveDataManager::Instance().getUserInfo(); }

std::vector<MissionData> GameManager::priaseMissData(std::string_view str) { return MissionParser::priaseMissData(str); }

// Clears the counters and m_custom but not the token lists, which the callers refill. A custom
// level must therefore be stored after this call, not before.
void GameManager::resetRun(std::int32_t tp) {
    m_gameScore = 0;
    m_gamePoints = 0;
    m_gamesavePoints = 0;
    m_missionInd = 0;
    m_passMissionInd = 0;
    m_gameTp = tp;
    m_isWudi = false;
    m_isGameReStart = false;
    m_custom.reset();
}

void GameManager::initGame(std::int32_t tp) {
    if (tp < 0 || tp > AppConst::kChallengeCount) {
        platform::log::errorf("initGame: no run of type {}; staying where we are", tp);
        return;
    }
    resetRun(tp);
    if (tp >= 1) {
        // The run type is the table index itself: challenge 7 reads entry 7.
        const auto& script = AppConst::m_missonDatas[static_cast<std::size_t>(tp)].m_list;
        m_missionDatas.clear();
        m_missionDatas.insert(m_missionDatas.end(), script.begin(), script.end());
        // The end token makes the list one longer than the script; passProgress() subtracts it
        // again.
        m_missionDatas.emplace_back(-1);
    } else {
        // An endless run opens with piece 0; getMissionData() draws later pieces from 1 upward, so
        // this one does not come back.
        refillFromPiece(0);
    }
    SceneManager::Instance().LoadSceneAsync(kRunScene);
}

void GameManager::initCustomGame(CustomRun level) {
    if (level.tokens.empty()) {
        platform::log::errorf("initCustomGame: level '{}' of pack '{}' has no segments; staying where we are", level.levelName,
                              level.packName);
        return;
    }
    resetRun(kCustomRunType);
    // The tokens are copied while the level is still whole; the move into m_custom comes last.
    m_missionDatas = level.tokens;
    m_missionDatas.emplace_back(-1);
    m_custom = std::move(level);
    SceneManager::Instance().LoadSceneAsync(kRunScene);
}

bool GameManager::playReplay(ReplayRun run) {
    if (run.runType == kCustomRunType) {
        // The replay carries the level's script as text, so its tokens are read from it anew,
        // before anything about the current run is changed.
        CheckedScript checked = LevelScriptCheck::check(run.script);
        if (!checked.ok()) {
            platform::log::errorf("Replay of level '{}' not played: its script \"{}\" does not read", run.levelName, run.script);
            return false;
        }
        CustomRun level;
        level.packName = run.packName;
        level.levelName = run.levelName;
        level.script = run.script;
        level.tokens = std::move(checked.tokens);
        // The fields needed were copied above, because the move empties the run. The recorder must
        // be playing before the run scene starts, or beginRunScreen() would find no replay and
        // seed a fresh run.
        m_recorder.play(std::move(run));
        initCustomGame(std::move(level));
        return true;
    }
    if (run.runType < 0 || run.runType > AppConst::kChallengeCount) {
        platform::log::errorf("Replay not played: no run of type {}", run.runType);
        return false;
    }
    // Kept aside because the run is moved from on the next line.
    const std::int32_t tp = run.runType;
    m_recorder.play(std::move(run));
    initGame(tp);
    return true;
}

void GameManager::beginRunScreen() {
    platform::FrameTime& time = platform::World::current()->time();
    // How far the frame clock is ahead of the fixed-step clock. It is taken before a replay shifts
    // fixedTime below.
    const double phase = time.time - time.fixedTime;
    std::uint64_t seed = 0;
    if (const ReplayRun* replay = m_recorder.playingRun()) {
        m_runBall = replay->ball;
        m_runSkin = replay->skin;
        seed = replay->seed;
        time.fixedDeltaTime = replay->fixedDelta;
        // Gives the fixed steps the same offset from the frame clock as in the recorded run. With
        // the clock at 12.0 and a recorded phase of 0.01, fixedTime becomes 11.99.
        time.fixedTime = time.time - replay->fixedPhase;
    } else {
        m_runBall = m_UserInfo->BallInd();
        m_runSkin = m_UserInfo->TunnelInd();
        seed = platform::Random::bits();
    }
    // Seeding must come before the run screen draws its first piece or colour; otherwise the same
    // seed would not lay the same tube again.
    platform::Random::seed(seed);
    ReplayRun header;
    header.runType = m_gameTp;
    header.seed = seed;
    header.ball = m_runBall;
    header.skin = m_runSkin;
    header.fixedDelta = time.fixedDeltaTime;
    if (m_custom) {
        header.packName = m_custom->packName;
        header.levelName = m_custom->levelName;
        header.script = m_custom->script;
    }
    m_recorder.beginRun(std::move(header), phase);
}

std::int32_t GameManager::tubeSkin() {
    // While a view is registered the run's own skin counts, so a replay shows the recorded skin
    // and not the one the player wears now.
    if (m_MainView) return m_runSkin;
    return m_UserInfo ? m_UserInfo->TunnelInd() : 1;
}

// Every piece but its first token, which only links it to the one before.
void GameManager::refillFromPiece(std::size_t piece) {
    m_relDatas.clear();
    const auto& tokens = AppConst::m_missonRelADatas[piece].m_list;
    // A piece with one token or none leaves the list empty, which getMissionData() has to handle.
    if (tokens.size() > 1) m_relDatas.insert(m_relDatas.end(), tokens.begin() + 1, tokens.end());
}

// A challenge reads its list once from front to back and gets a default token when it is past the
// end. An endless run reads the current piece and, when that is used up, draws another at random
// and hands out its first token at once.
MissionData GameManager::getMissionData() {
    if (m_gameTp != 0) {
        if (m_missionInd >= 0 && static_cast<std::size_t>(m_missionInd) < m_missionDatas.size())
            return m_missionDatas[static_cast<std::size_t>(m_missionInd++)];
        return MissionData();
    }
    if (m_missionInd >= 0 && static_cast<std::size_t>(m_missionInd) < m_relDatas.size())
        return m_relDatas[static_cast<std::size_t>(m_missionInd++)];

    m_missionInd = 0;
    const float r = platform::Random::value();
    // Maps the random value to a piece number from 1. If the count were 20, r = 0.5 would give 11,
    // and r = 1.0 would give 21, which the clamp below brings back to 20.
    auto k = static_cast<std::size_t>(std::trunc(static_cast<float>(AppConst::kEndlessPieceCount) * r + 1.0f));
    k = std::clamp<std::size_t>(k, 1, AppConst::kEndlessPieceCount);
    refillFromPiece(k);
    if (m_relDatas.empty()) {
        platform::log::errorf("getMissionData: endless piece {} has no tokens; building a plain segment", k);
        return MissionData();
    }
    MissionData taken = m_relDatas[0];
    // Token 0 is being returned now, so the next call continues with token 1.
    m_missionInd = 1;
    // A new piece brings a new obstacle colour. This draws from the same random source as the
    // pieces, so moving or dropping it would change every later draw of a recorded seed.
    MainView::randColor();
    return taken;
}

void GameManager::startGame(std::int32_t tp) {
    (void)tp;
    m_isGameStart = true;
    // Watching a replay does not count as a run played.
    if (!m_recorder.playing()) PlayStats::Instance().addRun();
    AudioManager::PlayBGM(kRunMusic);
}

void GameManager::reStartGame() {
    m_recorder.noteInput(ReplayEventKind::Revive);
    // Opens the run again, so the next death passes the guard in endGame().
    m_isGameStart = true;
    m_isGameReStart = true;
    if (MainView* view = m_MainView.get()) {
        // Obstacle contacts are ignored for two seconds, so the ball can get clear of the place
        // where it died.
        view->wudi(2.0f);
        view->reStartGame();
    }
    AudioManager::PlayBGM(kRunMusic);
}

void GameManager::endGame(bool isWin) {
    AudioManager::StopBGM();
    if (!m_isGameStart) return;
    m_isGameStart = false;
    m_recorder.noteOutcome(ReplayEventKind::End, isWin, m_gamePoints, m_gameScore);
    // A replay shows its end; it settles nothing.
    if (m_recorder.playing()) {
        if (MainView* view = m_MainView.get()) view->endGame(isWin);
        return;
    }

    UserInfo& user = *m_UserInfo;
    // The recordings are chosen while the record still holds its old values. With a best of 40 and
    // a run of 42 this test succeeds; once BestScore has been raised below, it would fail.
    if (m_gameTp == 0 && m_gamePoints > user.BestScore) m_recorder.keepAs("endless");
    if (isWin && !m_custom && m_gameTp >= 1 && static_cast<std::size_t>(m_gameTp) < user.ChaPass.size() &&
        user.ChaPass[static_cast<std::size_t>(m_gameTp)] == 0)
        m_recorder.keepAs(fmt::format("challenge-{:02}", m_gameTp));
    // The callback is asked only after a win, and its answer decides whether the recording is
    // kept. A level at index 2 gets a name ending in "-03", after the first eight characters of
    // the pack's checksum.
    if (isWin && m_custom && m_onCustomPassed && m_onCustomPassed(*m_custom))
        m_recorder.keepAs(fmt::format("custom-{}-{:02}", m_custom->packChecksum.substr(0, 8), m_custom->index + 1));
    AchieveManager& achieve = AchieveManager::Instance();
    if (m_gameTp == 0) {
        if (m_gamePoints > user.BestScore) {
            achieve.addBreakScMax(1);
            user.BestScore = m_gamePoints;
        }
        // Added in 64 bits, so the sum cannot overflow before it is capped. With 90 held, 30
        // points and a maximum of 100, the result is 100.
        user.LvExp = static_cast<std::int32_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(user.LvExp) + m_gamePoints, user.LvExpMax));
        achieve.addDieSco(m_gamePoints);
        // Counts the points of a run that picked up no coin gem.
        if (m_gameScore == 0) achieve.addGetPointsNon(m_gamePoints);
        if (m_isGameReStart) achieve.addSaveGetSco(m_gamesavePoints);
        achieve.addGetPoints(m_gamePoints);
    }
    achieve.addPlayOnce(1);
    if (MainView* view = m_MainView.get()) view->endGame(isWin);
    if (isWin && !m_custom && m_gameTp >= 0 && static_cast<std::size_t>(m_gameTp) < user.ChaPass.size()) {
        auto& passed = user.ChaPass[static_cast<std::size_t>(m_gameTp)];
        // The achievement is for the first pass only, so the mark is tested before it is set.
        if (passed == 0) achieve.addRunMission(m_gameTp);
        passed = 1;
    }
    // The settled run (and the level-up of the fail panel shown above) is on disk at once.
    OnPause();
}

void GameManager::addPoin(std::int32_t val) {
    m_recorder.noteOutcome(ReplayEventKind::Point);
    m_gamePoints += val;
    // Points made after a revive are also counted apart, for the settlement in endGame().
    if (m_isGameReStart) m_gamesavePoints += val;
    if (MainView* view = m_MainView.get()) {
        // Goes up by one per call, whatever val is, and before flushPoint(), which reads the
        // progress from it.
        if (m_gameTp >= 1) ++m_passMissionInd;
        view->flushPoint();
    }
}

float GameManager::passProgress() const {
    // A list shorter than two holds at most the end token, and dividing by its size less one could
    // mean dividing by zero.
    if (m_gameTp < 1 || m_missionDatas.size() < 2) return 0.0f;
    // With 20 segments and the end token the size is 21, so 5 passed gives 5 / 20 = 0.25.
    const float p = static_cast<float>(m_passMissionInd) / static_cast<float>(m_missionDatas.size() - 1);
    return std::min(p, 1.0f);
}

std::string GameManager::passProgressText() const {
    // The cast cuts off the fraction, so 0.999 reads "99%" and "100%" appears only at a full 1.
    return fmt::format("{}%", static_cast<std::int32_t>(passProgress() * 100.0f));
}

void GameManager::addScore(std::int32_t val) {
    m_recorder.noteOutcome(ReplayEventKind::Coin);
    m_gameScore += val;
    if (MainView* view = m_MainView.get()) view->flushScore();
}

// The new total is worked out and checked before anything changes: with 300 coins, a change of
// -500 gives -200 and is refused. Statistics, achievements and the refresh event follow only after
// a change that went through.
bool GameManager::addCoin(std::int32_t addVal) {
    std::int64_t total = 0;
    if (__builtin_add_overflow(m_UserInfo->Gold, static_cast<std::int64_t>(addVal), &total)) {
        platform::log::errorf("addCoin: {} + {} does not fit; coins stay as they are", m_UserInfo->Gold, addVal);
        return false;
    }
    if (total < 0) return false;
    m_UserInfo->Gold = total;
    PlayStats::Instance().addCoins(addVal);
    // Widened before the sign is turned, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    if (addVal < 0) AchieveManager::Instance().addCostDiamond(-static_cast<std::int64_t>(addVal));
    // Sent after Gold is set, so a listener that reads the record sees the new total.
    Engine::EventsMgr::Instance().TriggerEvent(kCoinRefresh);
    return true;
}

bool GameManager::buyRoadSkin(std::int32_t ind) {
    if (ind < 0 || static_cast<std::size_t>(ind) >= m_UserInfo->BallCBuyTp.size()) {
        platform::log::errorf("buyRoadSkin: no tube skin {}; nothing bought", ind);
        return false;
    }
    auto& owned = m_UserInfo->BallCBuyTp[static_cast<std::size_t>(ind)];
    if (owned == 1) return true;
    // The coins are taken first, and a refusal leaves the skin unowned. The save that follows puts
    // payment and ownership on disk together.
    if (!addCoin(-static_cast<std::int32_t>(kRoadSkinPrice))) return false;
    owned = 1;
    OnPause();
    return true;
}

void GameManager::OnPause() {
    SaveDataManager::Instance().SaveDate();
    PlayStats::Instance().save();
}

std::string GameManager::GetBallReLockStr(std::int32_t ind) const { return AchieveManager::GetBallReLockStr(ind); }

std::string GameManager::GetBallReLockJinduStr(std::int32_t ind) const { return AchieveManager::GetBallReLockJinduStr(ind); }

}  // namespace gyro
