/*
 * Reads and writes the integers and length-prefixed strings that the bundle and manifest formats
 * are made of. A ByteReader moves a position through data it does not own, so that data must
 * outlive it. A read that returns false also sets a flag, but callers are expected to stop at the
 * first false.
 */
#pragma once
// Bounds-checked reading of little-endian records; every read fails once the data is short.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::bundle_detail {

class ByteReader {
public:
    explicit ByteReader(std::string_view data) : m_data(data) {}
    bool u32(std::uint32_t& out) {
        // m_pos never passes the end, so this subtraction cannot wrap, while m_pos + n could in
        // bytes().
        if (m_data.size() - m_pos < 4) return fail();
        const auto* p = reinterpret_cast<const unsigned char*>(m_data.data() + m_pos);
        // The bytes 01 02 00 00 give 1 + 2 * 256 = 513 on any host byte order.
        out = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
        m_pos += 4;
        return true;
    }
    bool bytes(std::size_t n, std::string& out) {
        if (m_data.size() - m_pos < n) return fail();
        out.assign(m_data.data() + m_pos, n);
        m_pos += n;
        return true;
    }
    bool str(std::string& out) {
        std::uint32_t n = 0;
        return u32(n) && bytes(n, out);
    }
    std::size_t remaining() const { return m_data.size() - m_pos; }
    bool failed() const { return m_failed; }

private:
    bool fail() {
        m_failed = true;
        return false;
    }
    std::string_view m_data;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

inline void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void putStr(std::string& out, std::string_view s) {
    putU32(out, static_cast<std::uint32_t>(s.size()));
    out.append(s);
}

}  // namespace platform::bundle_detail
