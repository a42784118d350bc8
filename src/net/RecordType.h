#pragma once
// The description of a fixed-layout wire record: its name, packing and fields in order, each
// with a kind, a count attribute and a way to reach the member. A record type lists its fields
// once, in a static recordType() built with RecordBuilder:
//
//   static const gyro::RecordType& recordType() {
//       static const auto t = gyro::RecordBuilder<POINT>::value("POINT")
//           .field<&POINT::x>("x").field<&POINT::y>("y").build();
//       return t;
//   }
//
// Member types map to kinds: uint8_t Byte, char16_t Char, int16_t/uint16_t, int32_t/uint32_t,
// float Single, int64_t/uint64_t, double, std::vector of those the array kinds,
// std::vector<std::vector<uint8_t>> Byte[][], a record type a nested record, a std::vector of
// a record type a record array. bool and int8_t have kinds the codec refuses.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace gyro {

enum class FieldKind : std::uint8_t {
    Byte,
    Char,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Single,
    Int64,
    UInt64,
    Double,
    ByteArray,
    ByteArray2D,
    CharArray,
    Int16Array,
    UInt16Array,
    Int32Array,
    UInt32Array,
    Int64Array,
    UInt64Array,
    Record,
    RecordArray,
    Boolean,
    SByte,  // kinds without a wire form
};

// The kind's type name as the wire format's tables spell it ("Int32", "Byte[]", ...).
const char* fieldKindName(FieldKind kind);

struct RecordType;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Byte;
    std::int32_t count = 0;               // count attribute; 0 when the field has none
    const RecordType* element = nullptr;  // for Record and RecordArray
    void* (*member)(void* record) = nullptr;
    std::size_t recordOffset = 0;  // where member() lands, in bytes from the record's start
    // Record arrays only: size, element address and resize of the std::vector<E>.
    std::size_t (*arraySize)(const void* vec) = nullptr;
    void* (*arrayAt)(void* vec, std::size_t i) = nullptr;
    void (*arrayResize)(void* vec, std::size_t n) = nullptr;
};

// Where a fixed-width scalar field lands in the encoding, and where it lies in the record.
struct FixedSlot {
    std::size_t offset = 0;
    std::size_t width = 0;
    std::size_t recordOffset = 0;
};

// Bytes of an encoding that no field covers: padding, written as zeros.
struct FixedGap {
    std::size_t offset = 0;
    std::size_t width = 0;
};

struct RecordType {
    std::string name;  // simple name: the key of the length cache
    int packing = 1;   // P
    std::vector<FieldInfo> fields;
    std::size_t (*sizeOf)() = nullptr;
    // Set by build() when every field is a fixed-width scalar: the encoding is then the same
    // bytes at the same places for every record, and the codec copies slot by slot.
    std::vector<FixedSlot> fixedSlots;
    std::size_t fixedLength = 0;   // the encoding's length with its closing padding; 0 without
    std::size_t fixedDataEnd = 0;  // the end of the last field: the fewest bytes that decode
    // Every field at the same offset in the record as in the encoding, which is no longer than
    // the record: the encoding is then the record's first fixedLength bytes with the gaps
    // cleared.
    bool fixedInPlace = false;
    std::vector<FixedGap> fixedGaps;
};

// Works out the fixed layout of a record type whose fields are all fixed-width scalars.
void planFixedLayout(RecordType& type);

template <class T>
concept WireRecord = requires {
    { T::recordType() } -> std::same_as<const RecordType&>;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class M>
constexpr FieldKind kindOf() {
    if constexpr (std::is_same_v<M, bool>)
        return FieldKind::Boolean;
    else if constexpr (std::is_same_v<M, std::int8_t>)
        return FieldKind::SByte;
    else if constexpr (std::is_same_v<M, std::uint8_t>)
        return FieldKind::Byte;
    else if constexpr (std::is_same_v<M, char16_t>)
        return FieldKind::Char;
    else if constexpr (std::is_same_v<M, std::int16_t>)
        return FieldKind::Int16;
    else if constexpr (std::is_same_v<M, std::uint16_t>)
        return FieldKind::UInt16;
    else if constexpr (std::is_same_v<M, std::int32_t>)
        return FieldKind::Int32;
    else if constexpr (std::is_same_v<M, std::uint32_t>)
        return FieldKind::UInt32;
    else if constexpr (std::is_same_v<M, float>)
        return FieldKind::Single;
    else if constexpr (std::is_same_v<M, std::int64_t>)
        return FieldKind::Int64;
    else if constexpr (std::is_same_v<M, std::uint64_t>)
        return FieldKind::UInt64;
    else if constexpr (std::is_same_v<M, double>)
        return FieldKind::Double;
    else if constexpr (std::is_same_v<M, std::vector<std::uint8_t>>)
        return FieldKind::ByteArray;
    else if constexpr (std::is_same_v<M, std::vector<std::vector<std::uint8_t>>>)
        return FieldKind::ByteArray2D;
    else if constexpr (std::is_same_v<M, std::vector<char16_t>>)
        return FieldKind::CharArray;
    else if constexpr (std::is_same_v<M, std::vector<std::int16_t>>)
        return FieldKind::Int16Array;
    else if constexpr (std::is_same_v<M, std::vector<std::uint16_t>>)
        return FieldKind::UInt16Array;
    else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>)
        return FieldKind::Int32Array;
    else if constexpr (std::is_same_v<M, std::vector<std::uint32_t>>)
        return FieldKind::UInt32Array;
    else if constexpr (std::is_same_v<M, std::vector<std::int64_t>>)
        return FieldKind::Int64Array;
    else if constexpr (std::is_same_v<M, std::vector<std::uint64_t>>)
        return FieldKind::UInt64Array;
    else if constexpr (WireRecord<M>)
        return FieldKind::Record;
    else if constexpr (IsVector<M>::value) {
        static_assert(WireRecord<typename IsVector<M>::Element>, "no wire kind for this array element");
        return FieldKind::RecordArray;
    } else {
        static_assert(sizeof(M) == 0, "no wire kind for this member type");
        return FieldKind::Byte;
    }
}

template <class C, class M>
C classOf(M C::*);
template <class C, class M>
M memberOf(M C::*);

}  // namespace detail

template <class R>
class RecordBuilder {
public:
    // A plain value record: sequential layout, packing 8 unless declared (a declared packing
    // below 2 packs with 1).
    static RecordBuilder value(std::string name, int declaredPacking = 0) {
        return RecordBuilder(std::move(name), declaredPacking == 0 ? 8 : (declaredPacking >= 2 ? declaredPacking : 1));
    }
    // A reference record (automatic layout): packing 1.
    static RecordBuilder reference(std::string name) { return RecordBuilder(std::move(name), 1); }

    template <auto Member>
    RecordBuilder& field(std::string name, std::int32_t count = 0) {
        using M = decltype(detail::memberOf(Member));
        static_assert(std::is_same_v<decltype(detail::classOf(Member)), R>, "member of another record");
        FieldInfo f;
        f.name = std::move(name);
        f.kind = detail::kindOf<M>();
        f.count = count;
        f.member = [](void* r) -> void* { return &(static_cast<R*>(r)->*Member); };
        if constexpr (WireRecord<M>) {
            f.element = &M::recordType();
        } else if constexpr (detail::IsVector<M>::value) {
            using E = typename detail::IsVector<M>::Element;
            if constexpr (WireRecord<E>) {
                f.element = &E::recordType();
                f.arraySize = [](const void* v) { return static_cast<const M*>(v)->size(); };
                f.arrayAt = [](void* v, std::size_t i) -> void* { return &(*static_cast<M*>(v))[i]; };
                f.arrayResize = [](void* v, std::size_t n) { static_cast<M*>(v)->resize(n); };
            }
        }
        m_type.fields.push_back(std::move(f));
        return *this;
    }

    RecordType build() {
        R probe{};
        const auto* base = reinterpret_cast<const unsigned char*>(&probe);
        for (FieldInfo& f : m_type.fields)
            f.recordOffset = static_cast<std::size_t>(static_cast<const unsigned char*>(f.member(&probe)) - base);
        planFixedLayout(m_type);
        return std::move(m_type);
    }

private:
    RecordBuilder(std::string name, int packing) {
        m_type.name = std::move(name);
        m_type.packing = packing;
        m_type.sizeOf = [] { return sizeof(R); };
    }
    RecordType m_type;
};

}  // namespace gyro
