/*
 * Turns one table row into a sound record, throwing on a number cell that does not parse whole. An
 * empty number cell arrives from the table as "0" and parses, but a missing column arrives as ""
 * and throws std::invalid_argument.
 */
#include "assets/AudioResourceData.h"

#include <charconv>
#include <stdexcept>

#include "assets/ReadCsvTools.h"

namespace Engine {
namespace {

// from_chars takes no leading plus sign, so one is stepped over first; "+5" gives 5, while "5s"
// leaves ptr short of the end and throws.
template <class T>
T parseWhole(const std::string& cell, const char* column) {
    T value{};
    const char* begin = cell.data();
    const char* end = begin + cell.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) throw std::out_of_range(std::string(column) + " '" + cell + "' is out of range");
    if (ec != std::errc() || ptr != end || begin == end)
        throw std::invalid_argument(std::string(column) + " '" + cell + "' is not a number");
    return value;
}

}  // namespace

AudioResourceData::AudioResourceData(const ReadCsvTools& data, std::int32_t col)
    : m_strID(data.GetDataByRowAndName(col, "UniqueID")),
      m_strResourcePath(data.GetDataByRowAndName(col, "ResourcePath")),
      m_iType(parseWhole<std::int32_t>(data.GetDataByRowAndName(col, "AudioType"), "AudioType")),
      m_fDelay(parseWhole<float>(data.GetDataByRowAndName(col, "DelayPlay"), "DelayPlay")) {}

}  // namespace Engine
