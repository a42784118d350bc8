/*
 * Reverses the bytes of 16, 32 and 64-bit values; the wider overloads go through swap32 or swap64.
 * The two templates choose at compile time between a swap and returning the value as it is. A
 * reversal undoes itself, so the same call also turns data in the named order back into a host
 * value.
 */
#pragma once
// Byte-order conversions. GetBigEndian / GetLittleEndian turn a host value into the named
// order (a no-op where the host already uses it); swapByteOrder always reverses.

#include <bit>
#include <cstdint>
#include <cstring>

namespace Net {

class Converter {
public:
    static std::int32_t swapByteOrder(std::int32_t v) { return static_cast<std::int32_t>(swap32(static_cast<std::uint32_t>(v))); }
    static std::int64_t swapByteOrder(std::int64_t v) { return static_cast<std::int64_t>(swap64(static_cast<std::uint64_t>(v))); }
    // v is promoted to int, so the cast has to drop the upper bits: 0x1234 gives 0x123412, cut to
    // 0x3412.
    static std::uint16_t swapByteOrder(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 8) | (v << 8)); }
    static std::uint32_t swapByteOrder(std::uint32_t v) { return swap32(v); }
    static double swapByteOrder(double v) { return std::bit_cast<double>(swap64(std::bit_cast<std::uint64_t>(v))); }
    static float swapByteOrder(float v) { return std::bit_cast<float>(swap32(std::bit_cast<std::uint32_t>(v))); }

    template <class T>
    static T GetBigEndian(T v) {
        if constexpr (std::endian::native == std::endian::little)
            return swapByteOrder(v);
        else
            return v;
    }
    template <class T>
    static T GetLittleEndian(T v) {
        if constexpr (std::endian::native == std::endian::big)
            return swapByteOrder(v);
        else
            return v;
    }

private:
    static std::uint32_t swap32(std::uint32_t v) { return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24); }
    static std::uint64_t swap64(std::uint64_t v) {
        // Each half is swapped, then the halves trade places: 0x0102030405060708 becomes
        // 0x0807060504030201.
        return (std::uint64_t{swap32(static_cast<std::uint32_t>(v))} << 32) | swap32(static_cast<std::uint32_t>(v >> 32));
    }
};

}  // namespace Net
