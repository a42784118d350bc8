// Decoding untrusted bytes as fixed-layout records. A record that decodes must encode and
// decode again to the same values.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "net/DataParse.h"
#include "platform/log/Log.h"

namespace {

struct Mixed {
    std::uint8_t tag = 0;
    std::vector<std::uint8_t> name;               // count 8
    std::vector<std::vector<std::uint8_t>> grid;  // 2 rows of 3
    std::vector<gyro::POINT> points;              // count 2
    gyro::CMD_PK_GG_UpdateGold gold;
    std::vector<std::int16_t> rest;  // the remaining whole elements
    static const gyro::RecordType& recordType() {
        static const auto t = gyro::RecordBuilder<Mixed>::value("FuzzMixed")
                                  .field<&Mixed::tag>("tag")
                                  .field<&Mixed::name>("name", 8)
                                  .field<&Mixed::grid>("grid", 0x0203)
                                  .field<&Mixed::points>("points", 2)
                                  .field<&Mixed::gold>("gold")
                                  .field<&Mixed::rest>("rest")
                                  .build();
        return t;
    }
};

bool same(const gyro::CMD_PK_GG_UpdateGold& a, const gyro::CMD_PK_GG_UpdateGold& b) {
    return a.dwUserID == b.dwUserID && a.nGold == b.nGold && a.nDuob == b.nDuob;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::log::setConsole(false);
        return true;
    }();
    (void)quiet;
    std::span<const std::uint8_t> bytes(data, size);
    try {
        const auto gold = gyro::DataParse::BytesToStruct<gyro::CMD_PK_GG_UpdateGold>(bytes);
        const auto again = gyro::DataParse::BytesToStruct<gyro::CMD_PK_GG_UpdateGold>(gyro::DataParse::StructToBytes(gold));
        if (!same(gold, again)) std::abort();
    } catch (const gyro::DataParseError&) {}
    try {
        const auto m = gyro::DataParse::BytesToStruct<Mixed>(bytes);
        if (m.name.size() != 8 || m.grid.size() != 2 || m.points.size() != 2) std::abort();
        // The uncounted last array may not fit back into the 2048-byte work area.
        try {
            const auto back = gyro::DataParse::BytesToStruct<Mixed>(gyro::DataParse::StructToBytes(m));
            if (!same(back.gold, m.gold) || back.name != m.name || back.grid != m.grid) std::abort();
            // The encoding is padded to the packing, so the re-read tail may gain zero elements.
            if (back.rest.size() < m.rest.size() || !std::equal(m.rest.begin(), m.rest.end(), back.rest.begin())) std::abort();
            for (std::size_t i = m.rest.size(); i < back.rest.size(); ++i)
                if (back.rest[i] != 0) std::abort();
        } catch (const gyro::DataParseError&) {
            if (m.rest.size() * 2 < 1024) std::abort();
        }
    } catch (const gyro::DataParseError&) {}
    return 0;
}
