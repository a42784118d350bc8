/*
 * Turns game events into ball unlocks. Each event method moves one or two counters in the player
 * record, by adding, keeping the maximum or overwriting, and then runs addAchieveInfo for the same
 * kind. That scan compares the counter with the table rows of the kind, marks newly met balls in
 * the record and queues them for takeNewBall. The counter must move before the scan, which reads
 * it back. The text methods use the same table and counters to describe a condition and its
 * progress.
 */
#include "progress/AchieveManager.h"

#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "progress/BallRelockTable.h"
#include "progress/Counters.h"
#include "progress/SaveDataManager.h"
#include "progress/UserInfo.h"

namespace gyro {
namespace {

AchieveManager::RecordSource& recordSource() {
    static AchieveManager::RecordSource source;
    return source;
}

// The returned reference points into the record's vector, so a later resize of that vector would
// leave it dangling.
std::int64_t& counter(UserInfo& u, std::int32_t kind) {
    // A read record is at least this long; a record assembled by hand may not be.
    if (u.AchieveInfos.size() < UserInfo::kAchieveInfoLen) u.AchieveInfos.resize(UserInfo::kAchieveInfoLen, 0);
    return u.AchieveInfos[static_cast<std::size_t>(kind)];
}

void raiseTo(std::int64_t& value, std::int64_t num) {
    if (num > value) value = num;
}

bool usesValueThreshold(std::int64_t kind) {
    return kind == 1 || kind == 3 || kind == 4 || kind == 6 || kind == 7 || kind == 8 || kind == 10;
}

bool usesCountThreshold(std::int64_t kind) { return kind == 2 || kind == 5 || kind == 9 || kind == 11 || kind == 12; }

// Kinds 1 to 12 are counted, each against its row's value or its count.
bool isCounted(std::int64_t kind) { return usesValueThreshold(kind) || usesCountThreshold(kind); }

// Row {1, 50, 1} gives 50, row {2, 1, 10} gives 10.
std::int64_t thresholdOf(const AchieveData& row) { return usesValueThreshold(row.m_condInd) ? row.m_nval : row.m_num; }

const AchieveData* rowOf(std::int32_t ind, const char* what) {
    if (ind < 0 || static_cast<std::size_t>(ind) >= BallRelockTable::kRows) {
        platform::log::warnf("{}: no ball {} in the unlock table", what, ind);
        return nullptr;
    }
    return &BallRelockTable::m_ballRelock[static_cast<std::size_t>(ind)];
}

}  // namespace

void AchieveManager::setRecordSource(RecordSource source) { recordSource() = std::move(source); }

UserInfo& AchieveManager::record() {
    // An empty source, as it is before setRecordSource is called, falls through to
    // SaveDataManager's record.
    if (recordSource()) return recordSource()();
    return SaveDataManager::Instance().getUserInfo();
}

void AchieveManager::addGetPoints(std::int64_t num) {
    raiseTo(counter(record(), 1), num);
    addAchieveInfo(1);
}

void AchieveManager::addRunMission(std::int32_t /*missInd*/) {
    addSaturating(counter(record(), 2), 1);
    addAchieveInfo(2);
}

void AchieveManager::addSeeAd(std::int64_t num) {
    addSaturating(counter(record(), 3), num);
    addAchieveInfo(3);
}

void AchieveManager::addGetDiamond(std::int64_t num) {
    raiseTo(counter(record(), 4), num);
    addAchieveInfo(4);
}

void AchieveManager::addBreakScMax(std::int64_t num) {
    addSaturating(counter(record(), 5), num);
    addAchieveInfo(5);
}

void AchieveManager::addDieSco(std::int64_t num) {
    // Overwritten even by a lower number, because the scan looks for an exact hit: ending on 21
    // after a run of 99 must read 21.
    counter(record(), 6) = num;
    addAchieveInfo(6);
}

void AchieveManager::addSaveGetSco(std::int64_t num) {
    addSaturating(counter(record(), 7), num);
    addAchieveInfo(7);
}

void AchieveManager::addCostDiamond(std::int64_t num) {
    addSaturating(counter(record(), 8), num);
    addAchieveInfo(8);
}

void AchieveManager::addRollGift(std::int64_t num) {
    addSaturating(counter(record(), 9), num);
    addAchieveInfo(9);
}

void AchieveManager::addGetPointsNon(std::int64_t num) {
    raiseTo(counter(record(), 10), num);
    addAchieveInfo(10);
}

void AchieveManager::addPlayOnce(std::int64_t num) {
    // The same number feeds two counters because each kind has its own table rows, and a scan
    // looks at one kind.
    addSaturating(counter(record(), 11), num);
    addAchieveInfo(11);
    addSaturating(counter(record(), 12), num);
    addAchieveInfo(12);
}

void AchieveManager::addAchieveInfo(std::int32_t tp) {
    if (!isCounted(tp)) return;
    UserInfo& u = record();
    if (u.BallABuyTp.size() < UserInfo::kBallALen) u.BallABuyTp.resize(UserInfo::kBallALen, 0);
    const std::int64_t have = counter(u, tp);
    // The scan goes on after a hit, as one move can meet several rows: a best of 120 with nothing
    // unlocked yet queues balls 2, 3 and 4.
    for (std::size_t n = 2; n < BallRelockTable::kRows; ++n) {
        const AchieveData& cond = BallRelockTable::m_ballRelock[n];
        // A ball already marked is skipped, so it is not queued twice.
        if (u.BallABuyTp[n] != 0 || cond.m_condInd != tp) continue;
        // Kind 6 is met by an exact hit only.
        const bool met = tp == 6 ? have == cond.m_nval : have >= thresholdOf(cond);
        if (met) {
            u.BallABuyTp[n] = 1;
            m_newBalls.push_back(static_cast<std::int32_t>(n));
        }
    }
}

std::optional<std::int32_t> AchieveManager::takeNewBall() {
    if (m_newBalls.empty()) return std::nullopt;
    const std::int32_t ball = m_newBalls.front();
    m_newBalls.pop_front();
    return ball;
}

KeyedText AchieveManager::ballReLockText(std::int32_t ind) {
    const AchieveData* row = rowOf(ind, "GetBallReLockStr");
    // Balls 0 and 1 have kind 0, which is not counted, so they get an empty key just as a number
    // outside the table does.
    if (!row || !isCounted(row->m_condInd)) return {};
    const std::int64_t kind = row->m_condInd;
    if (kind == 3) return {"unlock.3", {}};
    return {"unlock." + std::to_string(kind), {{"n", thresholdOf(*row)}}};
}

std::string AchieveManager::GetBallReLockStr(std::int32_t ind) {
    const KeyedText text = ballReLockText(ind);
    return text.key.empty() ? std::string() : tr(text);
}

std::string AchieveManager::GetBallReLockJinduStr(std::int32_t ind) {
    const AchieveData* row = rowOf(ind, "GetBallReLockJinduStr");
    if (!row) return "";
    const std::int64_t kind = row->m_condInd;
    // Kind 6 needs an exact hit, so a running count says nothing: it always shows no progress.
    if (kind == 6) return "0 / " + std::to_string(row->m_num);
    if (!isCounted(kind)) return "";
    // Reading the progress can lengthen a short counter list, because counter() does so before it
    // indexes.
    const std::int64_t have = counter(record(), static_cast<std::int32_t>(kind));
    return std::to_string(have) + " / " + std::to_string(thresholdOf(*row));
}

}  // namespace gyro
