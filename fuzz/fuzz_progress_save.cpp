// The save document reader: any stored text either reads as a record every rule can index,
// which writes back and reads again to the same record, or is refused with a reason.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "progress/SaveDataManager.h"

namespace {

using gyro::SaveDataManager;
using gyro::UserInfo;

// Aborts in every build, whereas assert would vanish under NDEBUG.
void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveDataManager::Data read;
    std::string reason;
    const SaveDataManager::Parsed parsed = SaveDataManager::parseDocument(text, read, reason);
    // A refusal must say why; finding no document is an ordinary outcome and needs no reason.
    if (parsed == SaveDataManager::Parsed::Unreadable) {
        check(!reason.empty());
        return 0;
    }
    if (parsed == SaveDataManager::Parsed::NoDocument) return 0;

    UserInfo& u = read.UserData;
    // These are lower bounds: a longer array passes, while a shorter one would let a rule index
    // past its end.
    check(u.AchieveNum.size() >= UserInfo::kAchieveNumLen && u.BallABuyTp.size() >= UserInfo::kBallALen &&
          u.BallBBuyTp.size() >= UserInfo::kBallBLen && u.BallCBuyTp.size() >= UserInfo::kTunnelLen &&
          u.AchieveInfos.size() >= UserInfo::kAchieveInfoLen && u.ChaPass.size() >= UserInfo::kChaPassLen &&
          u.ThmPass.size() >= UserInfo::kThmPassLen);
    check(u.Gold >= 0);
    // Ball and tunnel indices count from 1, so 0 is out of range and the count itself is valid.
    const std::int32_t ball = u.BallInd();
    check(ball >= 1 && ball <= UserInfo::kBallACount);
    const std::int32_t skin = u.TunnelInd();
    check(skin >= 1 && skin <= UserInfo::kTunnelCount);

    const std::string written = SaveDataManager::serialise(read);
    SaveDataManager::Data again;
    std::string againReason;
    // The written text must read as a Document, not merely avoid being refused.
    check(SaveDataManager::parseDocument(written, again, againReason) == SaveDataManager::Parsed::Document);
    check(again == read);
    // Comparing the text as well catches a written field that the record's == might not cover.
    check(SaveDataManager::serialise(again) == written);
    return 0;
}
