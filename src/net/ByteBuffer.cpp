/*
 * Turns numbers into big-endian bytes and back through writeBig and readBig; the typed methods
 * only pick a width and convert to or from an unsigned pattern. Writes append to m_data, while
 * reads advance m_pos over m_in, so bytes written to a buffer do not become readable in it.
 */
#include "net/ByteBuffer.h"

#include <bit>
#include <stdexcept>

namespace Net {

void ByteBuffer::writeBig(std::uint64_t v, std::size_t width) {
    // Highest byte first: 0x1234 with width 2 pushes 0x12, then 0x34.
    for (std::size_t i = width; i-- > 0;) m_data.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint64_t ByteBuffer::readBig(std::size_t width) {
    // Checked before m_pos moves, so a shorter read can still follow a failed one.
    if (Remaining() < width) throwPastEnd();
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) v = (v << 8) | m_in[m_pos + i];
    m_pos += width;
    return v;
}

void ByteBuffer::WriteShort(std::uint16_t v) { writeBig(v, 2); }
void ByteBuffer::WriteInt(std::int32_t v) { writeBig(static_cast<std::uint32_t>(v), 4); }
void ByteBuffer::WriteLong(std::int64_t v) { writeBig(static_cast<std::uint64_t>(v), 8); }
void ByteBuffer::WriteFloat(float v) { writeBig(std::bit_cast<std::uint32_t>(v), 4); }
void ByteBuffer::WriteDouble(double v) { writeBig(std::bit_cast<std::uint64_t>(v), 8); }

std::uint8_t ByteBuffer::ReadByte() { return static_cast<std::uint8_t>(readBig(1)); }
std::uint16_t ByteBuffer::ReadShort() { return static_cast<std::uint16_t>(readBig(2)); }
std::int32_t ByteBuffer::ReadInt() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(readBig(4))); }
std::int64_t ByteBuffer::ReadLong() { return static_cast<std::int64_t>(readBig(8)); }
float ByteBuffer::ReadFloat() { return std::bit_cast<float>(static_cast<std::uint32_t>(readBig(4))); }
double ByteBuffer::ReadDouble() { return std::bit_cast<double>(readBig(8)); }

void ByteBuffer::throwPastEnd() { throw std::out_of_range("ByteBuffer: read past the end"); }

std::string ByteBuffer::ReadString(std::size_t len) {
    auto s = ReadSpan(len);
    return std::string(s.begin(), s.end());
}

ByteBuffer::Bytes ByteBuffer::ReadBytes(std::size_t len) {
    auto s = ReadSpan(len);
    return Bytes(s.begin(), s.end());
}

void ByteBuffer::Close() {
    // Swapping with a temporary releases the storage, which clear() may keep; m_in can view that
    // storage, so it is dropped too.
    Bytes().swap(m_data);
    m_in = {};
    m_pos = 0;
}

}  // namespace Net
