#pragma once
// The two conversion tables of code page 936 (GBK), built once from the system's iconv.
//   Tab_GBK_To_UTF16: index lead + 256 * trail of a two-byte code -> UTF-16 unit
//                     (U+FFFD where the pair is not a GBK code).
//   Tab_UTF16_To_GBK: index UTF-16 unit -> code; <= 255 is one byte, else the lead byte in
//                     the low 8 bits and the trail byte in the high 8 bits ('?' when unmapped).
// Code page 936 adds the single byte 0x80 for U+20AC; a lone 0x80 at the end of a text pairs
// with trail 0, so that pair reads as U+20AC.

#include <array>
#include <cstdint>

namespace Engine {

struct Tab_GBK_To_UTF16 {
    static const std::array<std::uint16_t, 65536>& m_aCharTable_GBK_To_UTF16();
};

struct Tab_UTF16_To_GBK {
    static const std::array<std::uint16_t, 65536>& m_aCharTable_UTF16_To_GBK();
};

}  // namespace Engine
