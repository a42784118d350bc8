#pragma once
// Codec of fixed-layout records: fields in declaration order, little-endian scalars, offsets
// padded the way a C compiler packs the structure (see RecordType.h for the field table).
//
// Encoding builds into a 2048-byte work area and returns a new byte vector; a record that does
// not fit, an array longer than its count or a record array shorter than its count throws
// DataParseError and writes nothing anywhere. Decoding fills a fresh record and hands it over
// only when every field was read; too few bytes throw DataParseError.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/RecordType.h"

namespace gyro {

class DataParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataParse {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr std::size_t kWorkBufferSize = 2048;

    // The record type is looked up once per type here rather than on every call: a
    // recordType() keeps its whole builder's frame even when it only returns the table.
    template <WireRecord R>
    static Bytes StructToBytes(const R& record) {
        static const RecordType& type = R::recordType();
        return StructToBytes(type, &record);
    }
    static Bytes StructToBytes(const RecordType& type, const void* record);

    // Logs the length report and rethrows when decoding fails in any way; a record with a
    // kind the codec refuses is a failure here too.
    template <WireRecord R>
    static R BytesToStruct(std::span<const std::uint8_t> bytes) {
        static const RecordType& type = R::recordType();
        R record{};
        BytesToStruct(type, bytes, &record);
        return record;
    }
    static void BytesToStruct(const RecordType& type, std::span<const std::uint8_t> bytes, void* out);

    // nullopt when a field has a kind the codec refuses (logged); throws on too few bytes.
    template <WireRecord R>
    static std::optional<R> StructBitConverter(std::span<const std::uint8_t> bytes) {
        R record{};
        if (!StructBitConverter(R::recordType(), bytes, &record)) return std::nullopt;
        return record;
    }
    // Decodes into *out, which must hold a default record; false for a refused kind.
    static bool StructBitConverter(const RecordType& type, std::span<const std::uint8_t> bytes, void* out);

    template <WireRecord R>
    static std::size_t GetStructLength() {
        return GetStructLength(R::recordType());
    }
    // Cached by simple name for the life of the process; safe from any thread.
    static std::size_t GetStructLength(const RecordType& type);

    static int GetByteAlignNum(const RecordType& type);
    static std::int32_t GetArrayLengthByAttribute(const FieldInfo& field) { return field.count; }

    // Row after row: element (r, c) to index r*n + c. Throws std::out_of_range when a row is
    // short or the flat array too small.
    static void TwoArrayToArray(const std::vector<Bytes>& rows, Bytes& flat, std::size_t m, std::size_t n);
    static std::vector<Bytes> ArrayToTwoArray(const Bytes& flat, std::size_t m, std::size_t n);

    // Each form copies only when both arrays hold the bytes asked for; false otherwise.
    static bool MemCpy(Bytes& destination, const Bytes& source, std::size_t start);
    static bool MemCpy(Bytes& destination, const Bytes& source, std::size_t start, std::size_t length);
    static bool MemCpy(Bytes& destination, const Bytes& source, std::size_t start1, std::size_t start2, std::size_t length);

    // The first headLength bytes (all of data when it is shorter), the rest into message.
    static Bytes ReceiveData(const Bytes& data, Bytes& message, std::size_t headLength);
    static Bytes CopyHeadMsgData(const Bytes& data, std::size_t headLength);

    static bool IsFacesDefined(std::string_view text);
};

// Sample records of the framework.
struct POINT {
    std::int64_t x = 0;
    std::int64_t y = 0;
    POINT() = default;
    POINT(std::int64_t x_, std::int64_t y_) : x(x_), y(y_) {}
    static const RecordType& recordType();
};

struct CMD_PK_GG_UpdateGold {
    std::int32_t dwUserID = 0;
    std::int64_t nGold = 0;
    std::int64_t nDuob = 0;
    static const RecordType& recordType();
};

}  // namespace gyro
