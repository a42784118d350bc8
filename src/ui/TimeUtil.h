#pragma once
// Time stamps and duration texts. Times come from the platform clock, so tests can set it.

#include <cstdint>
#include <ctime>
#include <string>

namespace gyro {

class TimeUtil {
public:
    // The local time of 1 January 1970 00:00 universal time.
    static const std::tm dtStart;

    // Since 1 January 1970 00:00 universal time: whole seconds when bflag, else milliseconds.
    static std::int64_t GetTimeStamp(bool bflag);
    // "hh:mm:ss" below a day, "Nd hh:mm:ss" from a day on. A negative duration reads as 0.
    static std::string GetSecondString(std::int64_t second);
    // "hh : mm : ss" from an hour on, "mm : ss" below. A negative duration reads as 0.
    static std::string GetSecondStrings(std::int64_t second);
    // The local date of a time stamp in seconds, "yyyy-MM-dd".
    static std::string NormalizeTimpstamp0(std::int64_t timpStamp);
};

}  // namespace gyro
