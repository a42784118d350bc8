/*
 * Encodes records into packed little-endian bytes and decodes them again, driven by the field
 * table of a RecordType. For records made of scalars alone, planFixedLayout stores a copy plan in
 * the type; StructToBytes and StructBitConverter use it when present and otherwise walk the fields
 * with encodeField or decodeField, which recurse into nested records. Encoder, decoder, plan and
 * GetStructLength each compute offsets for themselves, so a change to the layout rules has to be
 * made in all of them. Computed lengths are shared between calls through a map behind a mutex.
 */
#include "net/DataParse.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/log/Log.h"

namespace gyro {
namespace {

// Alignments are powers of two but for an odd packing; the mask spares a division per field.
std::size_t pad(std::size_t x, std::size_t a) {
    // Rounds x up to a multiple of a, which must be at least 1. By mask, pad(5, 4) is 8 & ~3 = 8;
    // by division, pad(7, 3) is 9 / 3 * 3 = 9.
    if ((a & (a - 1)) == 0) return (x + a - 1) & ~(a - 1);
    return (x + a - 1) / a * a;
}

// Field type name as the logs print it: a nested record by its record name.
std::string typeNameOf(const FieldInfo& f) {
    if (f.kind == FieldKind::Record) return f.element->name;
    if (f.kind == FieldKind::RecordArray) return f.element->name + "[]";
    return fieldKindName(f.kind);
}

// Zero doubles as the answer "not a scalar": callers test the result to choose between the scalar
// path and the switch over the other kinds.
std::size_t scalarWidth(FieldKind k) {
    switch (k) {
        case FieldKind::Byte: return 1;
        case FieldKind::Char:
        case FieldKind::Int16:
        case FieldKind::UInt16: return 2;
        case FieldKind::Int32:
        case FieldKind::UInt32:
        case FieldKind::Single: return 4;
        case FieldKind::Int64:
        case FieldKind::UInt64:
        case FieldKind::Double: return 8;
        default: return 0;
    }
}

// Width of one element of a primitive array, zero for the remaining kinds. Record arrays also give
// zero, as their element size comes from GetStructLength.
std::size_t elementWidth(FieldKind k) {
    switch (k) {
        case FieldKind::ByteArray:
        case FieldKind::ByteArray2D: return 1;
        case FieldKind::CharArray:
        case FieldKind::Int16Array:
        case FieldKind::UInt16Array: return 2;
        case FieldKind::Int32Array:
        case FieldKind::UInt32Array: return 4;
        case FieldKind::Int64Array:
        case FieldKind::UInt64Array: return 8;
        default: return 0;
    }
}

// Byte arrays are left out because one-byte elements need no alignment.
bool isWideArray(FieldKind k) { return elementWidth(k) > 1; }

// Writes and reads are byte copies: every supported host is little-endian, as is the wire.
static_assert(std::endian::native == std::endian::little, "the record codec assumes a little-endian host");

// Pointer to the element data and element count of a primitive array member.
std::pair<const std::uint8_t*, std::size_t> arrayBytes(FieldKind k, const void* m) {
    // The void pointer carries no type, so each case must cast to exactly the vector type the
    // member was declared with. The second value counts elements, not bytes.
    auto view = [](const auto* v) {
        return std::pair<const std::uint8_t*, std::size_t>(reinterpret_cast<const std::uint8_t*>(v->data()), v->size());
    };
    switch (k) {
        case FieldKind::ByteArray: return view(static_cast<const std::vector<std::uint8_t>*>(m));
        case FieldKind::CharArray: return view(static_cast<const std::vector<char16_t>*>(m));
        case FieldKind::Int16Array: return view(static_cast<const std::vector<std::int16_t>*>(m));
        case FieldKind::UInt16Array: return view(static_cast<const std::vector<std::uint16_t>*>(m));
        case FieldKind::Int32Array: return view(static_cast<const std::vector<std::int32_t>*>(m));
        case FieldKind::UInt32Array: return view(static_cast<const std::vector<std::uint32_t>*>(m));
        case FieldKind::Int64Array: return view(static_cast<const std::vector<std::int64_t>*>(m));
        case FieldKind::UInt64Array: return view(static_cast<const std::vector<std::uint64_t>*>(m));
        default: return {nullptr, 0};
    }
}

// Replaces the vector's content with n elements copied from src, which must hold n * sizeof(T)
// bytes. Copying bytes lets src sit at an unaligned address inside a message. With n zero either
// pointer may be null, hence the test before memcpy.
template <class T>
void fillArray(void* m, const std::uint8_t* src, std::size_t n) {
    auto* v = static_cast<std::vector<T>*>(m);
    v->resize(n);
    if (n) std::memcpy(v->data(), src, n * sizeof(T));
}

// Decoding counterpart of arrayBytes: both must name the same vector type for a kind.
void setArray(FieldKind k, void* m, const std::uint8_t* src, std::size_t n) {
    switch (k) {
        case FieldKind::ByteArray: fillArray<std::uint8_t>(m, src, n); break;
        case FieldKind::CharArray: fillArray<char16_t>(m, src, n); break;
        case FieldKind::Int16Array: fillArray<std::int16_t>(m, src, n); break;
        case FieldKind::UInt16Array: fillArray<std::uint16_t>(m, src, n); break;
        case FieldKind::Int32Array: fillArray<std::int32_t>(m, src, n); break;
        case FieldKind::UInt32Array: fillArray<std::uint32_t>(m, src, n); break;
        case FieldKind::Int64Array: fillArray<std::int64_t>(m, src, n); break;
        case FieldKind::UInt64Array: fillArray<std::uint64_t>(m, src, n); break;
        default: break;
    }
}

// Left uninitialised: every byte up to the encoding's length is written, padding included, so
// that no call pays for clearing the whole area.
using Work = std::array<std::uint8_t, DataParse::kWorkBufferSize>;

// Scalars are copied with their width known, without a call into the library's memcpy.
void copySmall(std::uint8_t* to, const void* from, std::size_t n) {
    switch (n) {
        // An empty array arrives here with a data pointer that may be null, so memcpy must not be
        // reached.
        case 0: return;
        case 1: std::memcpy(to, from, 1); return;
        case 2: std::memcpy(to, from, 2); return;
        case 4: std::memcpy(to, from, 4); return;
        case 8: std::memcpy(to, from, 8); return;
        default: std::memcpy(to, from, n); return;
    }
}

// The figure in the text is written out by hand and has to follow kWorkBufferSize.
[[noreturn]] void tooLong(const RecordType& type) {
    throw DataParseError("encoding of " + type.name + " is longer than 2048 bytes");
}

// Appends n bytes at the next aligned offset and moves o behind them. With o = 5, align = 4 and n
// = 4, bytes 5 to 7 become zero, the data fills 8 to 11 and o ends at 12. Clearing the gap matters
// because work starts uninitialised and its old content would otherwise reach the output.
void place(Work& work, std::size_t& o, std::size_t align, const std::uint8_t* src, std::size_t n, const RecordType& type) {
    const std::size_t start = pad(o, align);
    // start is compared first so that the subtraction cannot wrap around.
    if (start > work.size() || n > work.size() - start) tooLong(type);
    if (start != o) std::memset(work.data() + o, 0, start - o);
    copySmall(work.data() + start, src, n);
    o = start + n;
}

// Declared ahead because encodeField and encodeInto call each other for nested records.
std::size_t encodeInto(const RecordType& type, const void* record, Work& work);

// Appends one field to work at offset o. Scalars go straight to place; arrays and nested records
// are checked against their count and the space left before o moves on.
void encodeField(const RecordType& type, const FieldInfo& f, const void* record, Work& work, std::size_t& o) {
    const std::size_t P = static_cast<std::size_t>(type.packing);
    // The accessor takes a mutable pointer since decoding shares it; encoding only reads through
    // m.
    void* m = f.member(const_cast<void*>(record));
    if (const std::size_t w = scalarWidth(f.kind)) {
        // The packing caps the alignment: an 8-byte scalar at packing 4 starts on a multiple of 4.
        place(work, o, std::min(P, w), static_cast<const std::uint8_t*>(m), w, type);
        return;
    }
    const std::int32_t count = f.count;
    switch (f.kind) {
        case FieldKind::ByteArray:
        case FieldKind::CharArray:
        case FieldKind::Int16Array:
        case FieldKind::UInt16Array:
        case FieldKind::Int32Array:
        case FieldKind::UInt32Array:
        case FieldKind::Int64Array:
        case FieldKind::UInt64Array: {
            const std::size_t w = elementWidth(f.kind);
            auto [data, size] = arrayBytes(f.kind, m);
            // A count above 1 fixes the number of elements on the wire; any other count writes as
            // many as the vector holds.
            const std::size_t n = count > 1 ? static_cast<std::size_t>(count) : size;
            if (size > n)
                throw DataParseError(type.name + "." + f.name + " holds " + std::to_string(size) +
                                     " elements, more than its count " + std::to_string(n));
            // Zeros behind the array's last element: place the block, then clear the tail.
            const std::size_t start = pad(o, std::min(P, w));
            place(work, o, std::min(P, w), data, size * w, type);
            const std::size_t end = start + n * w;
            if (end > work.size()) tooLong(type);
            std::memset(work.data() + o, 0, end - o);
            o = end;
            return;
        }
        case FieldKind::ByteArray2D: {
            const auto& rows = *static_cast<const std::vector<std::vector<std::uint8_t>>*>(m);
            // One count holds both dimensions, rows in bits 8 to 15 and columns in bits 0 to 7:
            // 0x0203 means 2 rows of 3 bytes. Each dimension therefore ends at 255.
            const std::size_t R = (static_cast<std::uint32_t>(count) >> 8) & 0xff;
            const std::size_t C = static_cast<std::uint32_t>(count) & 0xff;
            if (rows.size() > R) throw DataParseError(type.name + "." + f.name + " has more rows than its count");
            if (o > work.size() || R * C > work.size() - o) tooLong(type);
            // The whole block is cleared first, so short and absent rows read as zeros; row r then
            // starts at r * C.
            std::memset(work.data() + o, 0, R * C);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (rows[r].size() > C) throw DataParseError(type.name + "." + f.name + " has a row longer than its count");
                if (!rows[r].empty()) std::memcpy(work.data() + o + r * C, rows[r].data(), rows[r].size());
            }
            o += R * C;
            return;
        }
        case FieldKind::RecordArray: {
            const RecordType& E = *f.element;
            const std::size_t a = std::min(P, static_cast<std::size_t>(DataParse::GetByteAlignNum(E)));
            const std::size_t size = f.arraySize(m);
            // Unlike primitive arrays, too few records are an error instead of being filled with
            // zeros. Records beyond a fixed count are left out.
            const std::size_t n = count > 1 ? static_cast<std::size_t>(count) : size;
            if (size < n)
                throw DataParseError(type.name + "." + f.name + " holds " + std::to_string(size) +
                                     " records, fewer than its count " + std::to_string(n));
            // Elements are laid out from offset 0 in a buffer of their own. Their relative padding
            // still holds in work, because place puts the whole block on a multiple of the same
            // alignment a. Each nesting level keeps two such 2 KiB buffers on the stack.
            Work scratch;
            std::size_t p = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t at = pad(p, a);
                Work element;
                const std::size_t len = encodeInto(E, f.arrayAt(m, i), element);
                if (at > scratch.size() || len > scratch.size() - at) tooLong(type);
                std::memset(scratch.data() + p, 0, at - p);
                std::memcpy(scratch.data() + at, element.data(), len);
                p = at + len;
            }
            place(work, o, a, scratch.data(), p, type);
            return;
        }
        case FieldKind::Record: {
            const RecordType& E = *f.element;
            // Encoded apart from work because a nested record pads its fields relative to its own
            // start and by its own packing.
            Work nested;
            const std::size_t len = encodeInto(E, m, nested);
            place(work, o, std::min(P, static_cast<std::size_t>(DataParse::GetByteAlignNum(E))), nested.data(), len, type);
            return;
        }
        default: platform::log::error(" 打包错误！！！！   type.Name:" + type.name); return;
    }
}

// Writes the fields in table order and returns the encoded length. The end is padded to the
// packing itself, not to the widest field: a lone Int16 at packing 8 takes pad(2, 8) = 8 bytes.
std::size_t encodeInto(const RecordType& type, const void* record, Work& work) {
    std::size_t o = 0;
    for (const auto& f : type.fields) encodeField(type, f, record, work, o);
    const std::size_t total = pad(o, static_cast<std::size_t>(type.packing));
    if (total > work.size()) tooLong(type);
    if (total != o) std::memset(work.data() + o, 0, total - o);
    return total;
}

// Out of line, so that the fixed-layout encodings do not pay for this one's 2 KiB frame.
[[gnu::noinline]] DataParse::Bytes encodeWalk(const RecordType& type, const void* record) {
    Work work;
    const std::size_t len = encodeInto(type, record, work);
    // Bytes from len onwards were never written, so only the front part is copied out.
    return DataParse::Bytes(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(len));
}

}  // namespace

// Works out the wire offset of each scalar ahead of time, so that later calls copy slots without
// walking the field table. It reads the packing, the fields and sizeOf, so it must run after these
// are set, and again if they change. A fixedLength of zero means there is no plan. For an Int32
// followed by an Int64 at packing 8, the slots lie at 0 and 8, the gap covers bytes 4 to 7 and the
// length is 16.
void planFixedLayout(RecordType& type) {
    type.fixedSlots.clear();
    type.fixedGaps.clear();
    type.fixedLength = type.fixedDataEnd = 0;
    type.fixedInPlace = false;
    const std::size_t P = static_cast<std::size_t>(type.packing);
    // Collected in locals so that an early return leaves the type with no plan instead of half of
    // one.
    std::vector<FixedSlot> slots;
    std::vector<FixedGap> gaps;
    bool inPlace = true;
    std::size_t o = 0;
    for (const FieldInfo& f : type.fields) {
        const std::size_t w = scalarWidth(f.kind);
        if (w == 0 || !f.member) return;  // arrays, nested records, refused kinds: the general walk
        const std::size_t at = pad(o, std::min(P, w));
        if (at != o) gaps.push_back(FixedGap{o, at - o});
        slots.push_back(FixedSlot{at, w, f.recordOffset});
        // Stays true only while every field sits at the same offset in memory as on the wire.
        inPlace = inPlace && f.recordOffset == at;
        o = at + w;
    }
    const std::size_t length = pad(o, P);
    // An encoding beyond the work area gets no plan, so it takes the general walk and fails there
    // with the usual error.
    if (slots.empty() || length > DataParse::kWorkBufferSize) return;
    if (length != o) gaps.push_back(FixedGap{o, length - o});
    type.fixedSlots = std::move(slots);
    type.fixedGaps = std::move(gaps);
    // The data end leaves out the tail padding; decoding needs only this many bytes.
    type.fixedDataEnd = o;
    type.fixedLength = length;
    // The in-place path copies fixedLength bytes straight from the record, so the object must be
    // at least that large.
    type.fixedInPlace = inPlace && type.sizeOf && length <= type.sizeOf();
}

namespace {

// Cursor over the input of one record. It keeps a reference to the type and a view of the bytes,
// so both must outlive it. Offsets count from the start of this record, which is why nested
// records get a Reader of their own.
class Reader {
public:
    Reader(const RecordType& type, std::span<const std::uint8_t> bytes) : m_type(type), m_bytes(bytes) {}

    // May move past the end without complaint; remaining then gives 0 and the next take throws,
    // even for zero bytes.
    void align(std::size_t a) { m_b = pad(m_b, a); }
    std::size_t remaining() const { return m_b >= m_bytes.size() ? 0 : m_bytes.size() - m_b; }
    std::span<const std::uint8_t> take(std::size_t n) {
        if (m_b > m_bytes.size() || n > m_bytes.size() - m_b)
            throw DataParseError("too few bytes for " + m_type.name + ": " + std::to_string(m_bytes.size()));
        auto s = m_bytes.subspan(m_b, n);
        m_b += n;
        return s;
    }
    void toEnd() { m_b = std::max(m_b, m_bytes.size()); }

private:
    const RecordType& m_type;
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_b = 0;
};

// Reads one field into its member, with the offsets encodeField would use. Returns false for a
// refused kind and throws when the bytes run out.
bool decodeField(const RecordType& type, const FieldInfo& f, Reader& in, void* record) {
    const std::size_t P = static_cast<std::size_t>(type.packing);
    void* m = f.member(record);
    const std::int32_t count = f.count;
    if (f.kind == FieldKind::Byte) {
        *static_cast<std::uint8_t*>(m) = in.take(1)[0];
        return true;
    }
    if (const std::size_t w = scalarWidth(f.kind)) {
        in.align(std::min(P, w));
        copySmall(static_cast<std::uint8_t*>(m), in.take(w).data(), w);
        return true;
    }
    switch (f.kind) {
        case FieldKind::ByteArray: {
            // A count below 2 takes everything left, so a later field that needs bytes would find
            // none.
            if (count < 2) {
                auto s = in.take(in.remaining());
                setArray(f.kind, m, s.data(), s.size());
                in.toEnd();
            } else {
                auto s = in.take(static_cast<std::size_t>(count));
                setArray(f.kind, m, s.data(), s.size());
            }
            return true;
        }
        case FieldKind::ByteArray2D: {
            const std::size_t R = (static_cast<std::uint32_t>(count) >> 8) & 0xff;
            const std::size_t C = static_cast<std::uint32_t>(count) & 0xff;
            auto s = in.take(R * C);
            auto& rows = *static_cast<std::vector<std::vector<std::uint8_t>>*>(m);
            rows.assign(R, {});
            // For count 0x0203, row 0 takes bytes 0 to 2 and row 1 takes bytes 3 to 5.
            for (std::size_t r = 0; r < R; ++r) rows[r].assign(s.begin() + r * C, s.begin() + (r + 1) * C);
            return true;
        }
        case FieldKind::CharArray:
        case FieldKind::Int16Array:
        case FieldKind::UInt16Array:
        case FieldKind::Int32Array:
        case FieldKind::UInt32Array:
        case FieldKind::Int64Array:
        case FieldKind::UInt64Array: {
            const std::size_t w = elementWidth(f.kind);
            in.align(std::min(P, w));
            // Without a fixed count the array takes as many whole elements as fit: 7 bytes left
            // give three Int16 values, and the last byte stays unread.
            const std::size_t n = count > 1 ? static_cast<std::size_t>(count) : in.remaining() / w;
            if (count <= 1) (void)in.take(0);  // an offset already past the end is too few bytes
            auto s = in.take(n * w);
            setArray(f.kind, m, s.data(), n);
            return true;
        }
        case FieldKind::RecordArray: {
            const RecordType& E = *f.element;
            const std::size_t a = std::min(P, static_cast<std::size_t>(DataParse::GetByteAlignNum(E)));
            // The element length includes its tail padding, so each element gets a slice of L
            // bytes and cannot read into its neighbour.
            const std::size_t L = DataParse::GetStructLength(E);
            const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
            // The vector is sized before the loop because arrayAt has to point at existing
            // elements. A count of zero or less leaves it empty.
            f.arrayResize(m, n);
            for (std::size_t i = 0; i < n; ++i) {
                in.align(a);
                DataParse::BytesToStruct(E, in.take(L), f.arrayAt(m, i));
            }
            return true;
        }
        case FieldKind::Record: {
            const RecordType& E = *f.element;
            in.align(std::min(P, static_cast<std::size_t>(DataParse::GetByteAlignNum(E))));
            DataParse::BytesToStruct(E, in.take(DataParse::GetStructLength(E)), m);
            return true;
        }
        // False ends the decode at this field: StructBitConverter passes it on, and BytesToStruct
        // turns it into a DataParseError.
        default: platform::log::error(" DataParse解析包的时候错误！！ " + typeNameOf(f)); return false;
    }
}

// Function-local, like the map below, so it exists on first use even when a length is asked for
// during static initialisation.
std::mutex& cacheLock() {
    static std::mutex m;
    return m;
}
std::unordered_map<std::string, std::size_t>& m_dicStructLength() {
    static std::unordered_map<std::string, std::size_t> cache;
    return cache;
}

}  // namespace

// Tries the cheapest way first: one block copy when memory and wire agree, then a copy per slot,
// then the general walk.
DataParse::Bytes DataParse::StructToBytes(const RecordType& type, const void* record) {
    if (type.fixedInPlace) {
        const auto* bytes = static_cast<const std::uint8_t*>(record);
        Bytes out(bytes, bytes + type.fixedLength);
        // Gaps inside the record hold whatever the memory held, so they are cleared to make equal
        // records give equal bytes.
        for (const FixedGap& g : type.fixedGaps)
            for (std::size_t i = 0; i < g.width; ++i) out[g.offset + i] = 0;  // a few bytes: no call
        return out;
    }
    if (type.fixedLength) {
        Bytes out(type.fixedLength);  // padding stays zero
        const auto* bytes = static_cast<const std::uint8_t*>(record);
        for (const FixedSlot& s : type.fixedSlots) copySmall(out.data() + s.offset, bytes + s.recordOffset, s.width);
        return out;
    }
    return encodeWalk(type, record);
}

// Fields are written to out as they are read, so after false or an exception it may hold part of
// the record.
bool DataParse::StructBitConverter(const RecordType& type, std::span<const std::uint8_t> bytes, void* out) {
    // Input without the tail padding is still accepted: an Int32 and an Int16 at packing 4 need 6
    // bytes of an encoded 8. Anything shorter goes on to the Reader, which throws with the byte
    // count.
    if (type.fixedLength && bytes.size() >= type.fixedDataEnd) {
        auto* record = static_cast<std::uint8_t*>(out);
        for (const FixedSlot& s : type.fixedSlots) copySmall(record + s.recordOffset, bytes.data() + s.offset, s.width);
        return true;
    }
    Reader in(type, bytes);
    for (const auto& f : type.fields)
        if (!decodeField(type, f, in, out)) return false;
    return true;
}

// Nested records come through here as well, so a failure inside one is logged at each level on its
// way out.
void DataParse::BytesToStruct(const RecordType& type, std::span<const std::uint8_t> bytes, void* out) {
    try {
        if (!StructBitConverter(type, bytes, out)) throw DataParseError(type.name + " has a field of a kind without a wire form");
    } catch (const DataParseError&) {
        platform::log::error("解析服务器数据出错，数据长度不一致！结构体名字：" + type.name + "数据长度： " +
                             std::to_string(bytes.size()) + "结构体长度：" + std::to_string(GetStructLength(type)));
        throw;
    }
}

// Adds up the wire size from the table alone, without a record at hand. Arrays count with their
// declared count, not with what a vector holds. The cache key is the name only, so record types
// must have distinct names.
std::size_t DataParse::GetStructLength(const RecordType& type) {
    {
        // The lock is released before the sum starts, because nested types call this function
        // again and std::mutex must not be locked twice by one thread.
        std::lock_guard lock(cacheLock());
        auto it = m_dicStructLength().find(type.name);
        if (it != m_dicStructLength().end()) return it->second;
    }
    const std::size_t P = static_cast<std::size_t>(type.packing);
    std::size_t sum = 0;
    for (const auto& f : type.fields) {
        std::size_t c = 0;
        std::size_t a = 1;
        const std::int32_t count = f.count;
        // A count of zero or less adds no elements, though the padding in front of the array is
        // still counted.
        const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
        if (const std::size_t w = scalarWidth(f.kind)) {
            c = w;
            a = w;
        } else if (isWideArray(f.kind)) {
            a = elementWidth(f.kind);
            c = n * a;
        } else if (f.kind == FieldKind::ByteArray) {
            c = n;
        } else if (f.kind == FieldKind::ByteArray2D) {
            c = ((static_cast<std::uint32_t>(count) >> 8) & 0xff) * (static_cast<std::uint32_t>(count) & 0xff);
        } else if (f.kind == FieldKind::RecordArray) {
            c = n * GetStructLength(*f.element);
            a = std::min(P, static_cast<std::size_t>(GetByteAlignNum(*f.element)));
        } else if (f.kind == FieldKind::Record) {
            // Padded here already; a stays 1, so the common line below adds only the length.
            sum = pad(sum, std::min(P, static_cast<std::size_t>(GetByteAlignNum(*f.element))));
            c = GetStructLength(*f.element);
        } else {
            platform::log::error(" 获取类型的长度错误！！  type.Name:" + type.name + "  fieldType.Name:" + typeNameOf(f));
        }
        // An Int16 followed by an Int32 at packing 4: sum is 2, padded to 4, plus 4 gives 8.
        sum = pad(sum, std::min(P, a)) + c;
    }
    const std::size_t length = pad(sum, P);
    std::lock_guard lock(cacheLock());
    // Two threads may compute the same length at once; emplace keeps the first entry, and both
    // return that one.
    return m_dicStructLength().emplace(type.name, length).first->second;
}

// Alignment of a record nested in another, decided by its first field alone. Byte, Char,
// floating-point and nested-record kinds in front give 1. Encoder, decoder and GetStructLength all
// rely on it, so a change here moves nested data on the wire.
int DataParse::GetByteAlignNum(const RecordType& type) {
    if (type.fields.empty()) return 1;
    switch (type.fields.front().kind) {
        case FieldKind::Int32:
        case FieldKind::UInt32:
        case FieldKind::Int32Array:
        case FieldKind::UInt32Array: return 4;
        case FieldKind::Int16:
        case FieldKind::UInt16:
        case FieldKind::Int16Array:
        case FieldKind::UInt16Array: return 2;
        case FieldKind::Int64:
        case FieldKind::UInt64:
        case FieldKind::Int64Array:
        case FieldKind::UInt64Array: return 8;
        default: return 1;
    }
}

// Copies the top-left m by n part into flat, which must already have its size. Rows are checked
// one at a time, so earlier ones are already copied when a short row throws.
void DataParse::TwoArrayToArray(const std::vector<Bytes>& rows, Bytes& flat, std::size_t m, std::size_t n) {
    if (rows.size() < m || flat.size() < m * n) throw std::out_of_range("TwoArrayToArray: arrays too small");
    for (std::size_t r = 0; r < m; ++r) {
        if (rows[r].size() < n) throw std::out_of_range("TwoArrayToArray: row too short");
        std::copy_n(rows[r].begin(), n, flat.begin() + static_cast<std::ptrdiff_t>(r * n));
    }
}

// Row r takes the bytes from r * n up to (r + 1) * n; with n = 3, row 1 is bytes 3 to 5. Bytes
// beyond m * n are ignored.
std::vector<DataParse::Bytes> DataParse::ArrayToTwoArray(const Bytes& flat, std::size_t m, std::size_t n) {
    if (flat.size() < m * n) throw std::out_of_range("ArrayToTwoArray: flat array too small");
    std::vector<Bytes> rows(m);
    for (std::size_t r = 0; r < m; ++r)
        rows[r].assign(flat.begin() + static_cast<std::ptrdiff_t>(r * n),
                       flat.begin() + static_cast<std::ptrdiff_t>((r + 1) * n));
    return rows;
}

bool DataParse::MemCpy(Bytes& destination, const Bytes& source, std::size_t start) {
    return MemCpy(destination, source, start, 0, source.size());
}

bool DataParse::MemCpy(Bytes& destination, const Bytes& source, std::size_t start, std::size_t length) {
    return MemCpy(destination, source, start, 0, length);
}

// The other two forms end up here with start2 = 0. Each start is checked before it is subtracted,
// so large values cannot wrap around and pass. The destination never grows.
bool DataParse::MemCpy(Bytes& destination, const Bytes& source, std::size_t start1, std::size_t start2, std::size_t length) {
    if (start1 > destination.size() || length > destination.size() - start1) return false;
    if (start2 > source.size() || length > source.size() - start2) return false;
    // Empty vectors may give null pointers, which memcpy must not receive even for zero bytes.
    if (length) std::memcpy(destination.data() + start1, source.data() + start2, length);
    return true;
}

// message must be a different vector from data, because assign may not read from the vector it
// replaces. With 3 bytes and a headLength of 8, all 3 are returned and message becomes empty.
DataParse::Bytes DataParse::ReceiveData(const Bytes& data, Bytes& message, std::size_t headLength) {
    const std::size_t h = std::min(headLength, data.size());
    message.assign(data.begin() + static_cast<std::ptrdiff_t>(h), data.end());
    return Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(h));
}

DataParse::Bytes DataParse::CopyHeadMsgData(const Bytes& data, std::size_t headLength) {
    const std::size_t h = std::min(headLength, data.size());
    return Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(h));
}

// True when the trimmed text is a whole decimal number of at most 60: " 60 " passes, "61" and
// "12a" do not.
bool DataParse::IsFacesDefined(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars does not accept a leading plus, so one is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text rejects trailing characters; ec covers empty text and
    // numbers too large for 32 bits.
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value <= 60;
}

// The table is built on the first call and shared afterwards; C++ makes that initialisation
// thread-safe. The order of the field calls is the order on the wire.
const RecordType& POINT::recordType() {
    static const RecordType t = RecordBuilder<POINT>::value("POINT").field<&POINT::x>("x").field<&POINT::y>("y").build();
    return t;
}

// The 4-byte dwUserID comes before two 8-byte fields, so the packing decides whether a gap follows
// it: none at packing 4, bytes 4 to 7 at packing 8.
const RecordType& CMD_PK_GG_UpdateGold::recordType() {
    static const RecordType t = RecordBuilder<CMD_PK_GG_UpdateGold>::value("CMD_PK_GG_UpdateGold")
                                    .field<&CMD_PK_GG_UpdateGold::dwUserID>("dwUserID")
                                    .field<&CMD_PK_GG_UpdateGold::nGold>("nGold")
                                    .field<&CMD_PK_GG_UpdateGold::nDuob>("nDuob")
                                    .build();
    return t;
}

}  // namespace gyro
