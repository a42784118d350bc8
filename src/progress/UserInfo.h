#pragma once
// The player record: everything kept from one launch to the next. One live object, owned by
// SaveDataManager; every rule changes its fields in place.

#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/json/JsonFields.h"

namespace gyro {

class UserInfo {
public:
    // Lengths every rule may index up to (a read record is padded to at least these).
    static constexpr std::size_t kAchieveNumLen = 21;
    static constexpr std::size_t kBallALen = 53;        // balls 1 to 51; [0] = the random choice
    static constexpr std::size_t kBallBLen = 16;        // list-B balls 1 to 15
    static constexpr std::size_t kTunnelLen = 21;       // skins 1 to 20; [0] = the random choice
    static constexpr std::size_t kAchieveInfoLen = 13;  // condition kinds 1 to 12
    static constexpr std::size_t kChaPassLen = 51;      // challenges 1 to 50
    static constexpr std::size_t kThmPassLen = 21;
    static constexpr std::int32_t kBallACount = 51;
    static constexpr std::int32_t kTunnelCount = 20;
    // The last level: the bar of the level after it (10 × level + 100) would not fit 32 bits.
    static constexpr std::int32_t kMaxLv = (INT32_MAX - 100) / 10;

    UserInfo();

    bool YaoState = true;
    bool SoundState = true;
    std::int64_t Gold = 0;
    std::int32_t BestScore = 0;
    std::int32_t BallTp = 1;
    std::int32_t RBallInd = 1;
    std::int32_t RTunnelInd = 1;
    std::int32_t Lv = 1;
    std::int32_t LvExp = 0;
    std::int32_t LvExpMax = 100;
    std::int32_t m_RandBallInd = 0;
    std::int32_t m_RandTunnlInd = 0;
    std::vector<std::int64_t> AchieveNum;
    std::vector<std::int32_t> BallABuyTp;
    std::vector<std::int32_t> BallBBuyTp;
    std::vector<std::int32_t> BallCBuyTp;
    std::vector<std::int64_t> AchieveInfos;
    std::vector<std::int32_t> ChaPass;
    std::vector<std::int32_t> ThmPass;

    // The ball to show and play with: the selected one, or with the random choice (RBallInd 0)
    // a ball drawn once among the owned list-A balls and kept in m_RandBallInd.
    std::int32_t BallInd();
    // Selects a ball; writes RBallInd only.
    void BallInd(std::int32_t value);
    // The same for the tube skin (RTunnelInd, m_RandTunnlInd, BallCBuyTp).
    std::int32_t TunnelInd();
    void TunnelInd(std::int32_t value);

    // Settles a full bar (LvExp >= LvExpMax): the next level, the old bar length as its
    // experience and a bar of 10 × the new level + 100. False, with nothing changed, when the
    // bar is not full or there is no next level.
    bool levelUp();

    bool operator==(const UserInfo&) const = default;

    // The selection fields are bounded because screens index the ownership arrays with them;
    // the level fields so that a level-up stays within 32 bits.
    static constexpr auto jsonFields() {
        using platform::json::field;
        return std::make_tuple(
            field("YaoState", &UserInfo::YaoState), field("SoundState", &UserInfo::SoundState),
            field("Gold", &UserInfo::Gold, 0, INT64_MAX), field("BestScore", &UserInfo::BestScore),
            field("BallTp", &UserInfo::BallTp), field("RBallInd", &UserInfo::RBallInd, 0, kBallACount),
            field("RTunnelInd", &UserInfo::RTunnelInd, 0, kTunnelCount), field("Lv", &UserInfo::Lv, 1, kMaxLv),
            field("LvExp", &UserInfo::LvExp, 0, INT32_MAX), field("LvExpMax", &UserInfo::LvExpMax, 1, INT32_MAX),
            field("m_RandBallInd", &UserInfo::m_RandBallInd, 0, kBallACount),
            field("m_RandTunnlInd", &UserInfo::m_RandTunnlInd, 0, kTunnelCount), field("AchieveNum", &UserInfo::AchieveNum),
            field("BallABuyTp", &UserInfo::BallABuyTp), field("BallBBuyTp", &UserInfo::BallBBuyTp),
            field("BallCBuyTp", &UserInfo::BallCBuyTp), field("AchieveInfos", &UserInfo::AchieveInfos),
            field("ChaPass", &UserInfo::ChaPass), field("ThmPass", &UserInfo::ThmPass));
    }
};

}  // namespace gyro
