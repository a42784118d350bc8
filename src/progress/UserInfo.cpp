/*
 * Builds the new-player record and holds the rules that resolve the chosen ball and tube skin and
 * raise the level. A selection of 0 means random: the getter draws among the owned numbers once
 * and stores the result in a field saved with the record, so later reads and launches give the
 * same pick while that field is non-zero.
 */
#include "progress/UserInfo.h"

#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace gyro {
namespace {

// Draws one of the owned numbers 1..count (flag = 1 in `owned`), as floor(count × r).
std::int32_t drawOwned(const std::vector<std::int32_t>& owned, std::int32_t count, const char* what) {
    std::vector<std::int32_t> numbers;
    // Starts at 1 because slot 0 stands for the random choice; the size test comes before the
    // element is read.
    for (std::int32_t n = 1; n <= count && static_cast<std::size_t>(n) < owned.size(); ++n)
        if (owned[static_cast<std::size_t>(n)] == 1) numbers.push_back(n);
    if (numbers.empty()) {
        // Number 1 is owned from the start; a record without it came from an edited save.
        platform::log::warnf("No owned {} to draw from; using {} 1", what, what);
        return 0;
    }
    return numbers[static_cast<std::size_t>(platform::Random::range(0, static_cast<int>(numbers.size())))];
}

}  // namespace

UserInfo::UserInfo()
    : AchieveNum(kAchieveNumLen, 0),
      BallABuyTp(kBallALen, 0),
      BallBBuyTp(kBallBLen, 0),
      BallCBuyTp(kTunnelLen, 0),
      AchieveInfos(kAchieveInfoLen, 0),
      ChaPass(kChaPassLen, 0),
      ThmPass(kThmPassLen, 0) {
    // Slot 0, the random choice, and number 1 are owned from the start, which matches the default
    // selection of 1.
    BallABuyTp[0] = 1;
    BallABuyTp[1] = 1;
    BallCBuyTp[0] = 1;
    BallCBuyTp[1] = 1;
    ChaPass[0] = 1;
    ThmPass[0] = 1;
}

std::int32_t UserInfo::BallInd() {
    // A fixed selection leaves m_RandBallInd as it is, so switching back to 0 brings back an
    // earlier draw still held there.
    if (RBallInd != 0) return RBallInd;
    if (m_RandBallInd != 0) return m_RandBallInd;
    const std::int32_t drawn = drawOwned(BallABuyTp, kBallACount, "ball");
    if (drawn == 0) return 1;  // not stored: the next read tries again
    m_RandBallInd = drawn;
    return drawn;
}

void UserInfo::BallInd(std::int32_t value) { RBallInd = value; }

std::int32_t UserInfo::TunnelInd() {
    if (RTunnelInd != 0) return RTunnelInd;
    if (m_RandTunnlInd != 0) return m_RandTunnlInd;
    const std::int32_t drawn = drawOwned(BallCBuyTp, kTunnelCount, "tube skin");
    if (drawn == 0) return 1;
    m_RandTunnlInd = drawn;
    return drawn;
}

void UserInfo::TunnelInd(std::int32_t value) { RTunnelInd = value; }

bool UserInfo::levelUp() {
    if (LvExp < LvExpMax) return false;
    // Computed in 64 bits so that the limit can be tested before anything is narrowed or stored.
    const std::int64_t nextLv = static_cast<std::int64_t>(Lv) + 1;
    const std::int64_t nextMax = 10 * nextLv + 100;
    if (nextLv > kMaxLv || nextMax < 1) {
        platform::log::infof("Level {} is the last level; the full bar stays as it is", Lv);
        return false;
    }
    // Must run before LvExpMax changes. Level 1 with 100 of 100 becomes level 2 with 100 of 120;
    // 130 of 100 gives the same result, as the excess is not carried over.
    LvExp = LvExpMax;
    Lv = static_cast<std::int32_t>(nextLv);
    LvExpMax = static_cast<std::int32_t>(nextMax);
    return true;
}

}  // namespace gyro
