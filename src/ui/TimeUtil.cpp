/*
 * Reads the platform clock and turns seconds into texts: durations by plain integer division,
 * dates through localOf. localOf uses localtime_r, which fills the caller's own struct, so calls
 * do not overwrite each other's result.
 */
#include "ui/TimeUtil.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Time.h"

namespace gyro {
namespace {

std::tm localOf(std::time_t t) {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

}  // namespace

// Computed once during static initialisation, so static objects of other source files must not
// rely on it being filled yet.
const std::tm TimeUtil::dtStart = localOf(0);

std::int64_t TimeUtil::GetTimeStamp(bool bflag) {
    const double now = platform::Clock::now();
    // The milliseconds are multiplied out before flooring, which keeps the fraction of the second.
    return bflag ? static_cast<std::int64_t>(std::floor(now)) : static_cast<std::int64_t>(std::floor(now * 1000.0));
}

std::string TimeUtil::GetSecondString(std::int64_t second) {
    if (second < 0) second = 0;
    // 90061 s splits into 1 day and 3661 s and reads "1d 01:01:01".
    const std::int64_t days = second / 86400, rest = second % 86400;
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest % 3600 / 60, rest % 60);
    return days > 0 ? fmt::format("{}d {}", days, clock) : clock;
}

std::string TimeUtil::GetSecondStrings(std::int64_t second) {
    if (second < 0) second = 0;
    // Hours are not split into days here: 90000 s reads "25 : 00 : 00".
    if (second >= 3600) return fmt::format("{:02} : {:02} : {:02}", second / 3600, second % 3600 / 60, second % 60);
    return fmt::format("{:02} : {:02}", second / 60, second % 60);
}

std::string TimeUtil::NormalizeTimpstamp0(std::int64_t timpStamp) {
    const std::tm t = localOf(static_cast<std::time_t>(timpStamp));
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return fmt::format("{:04}-{:02}-{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

}  // namespace gyro
