#pragma once
// A byte stream for frames: built empty for writing or over given bytes for reading. Every
// multi-byte value is big-endian. Reading past the end throws std::out_of_range and leaves
// the position where it was.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Net {

class ByteBuffer {
public:
    using Bytes = std::vector<std::uint8_t>;

    ByteBuffer() = default;
    // Reads a copy of the bytes.
    explicit ByteBuffer(std::span<const std::uint8_t> data) : m_data(data.begin(), data.end()), m_in(m_data) {}
    // Reads the caller's bytes in place; they must outlive the buffer.
    struct ViewTag {};
    ByteBuffer(ViewTag, std::span<const std::uint8_t> data) : m_in(data) {}
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    void WriteByte(std::uint8_t v) { m_data.push_back(v); }
    void WriteShort(std::uint16_t v);
    void WriteInt(std::int32_t v);
    void WriteLong(std::int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteString(std::string_view text) { m_data.insert(m_data.end(), text.begin(), text.end()); }
    void WriteBytes(std::span<const std::uint8_t> bytes) { m_data.insert(m_data.end(), bytes.begin(), bytes.end()); }

    std::uint8_t ReadByte();
    std::uint16_t ReadShort();
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString(std::size_t len);
    Bytes ReadBytes(std::size_t len);
    // The next len bytes without copying; valid until the buffer changes.
    // Inline: a frame's reader takes a span per frame on the I/O thread.
    std::span<const std::uint8_t> ReadSpan(std::size_t len) {
        if (Remaining() < len) throwPastEnd();
        auto s = m_in.subspan(m_pos, len);
        m_pos += len;
        return s;
    }
    // Moves on by len bytes, as reading them would.
    void Skip(std::size_t len) { (void)ReadSpan(len); }

    // Every byte written so far.
    Bytes ToBytes() const { return m_data; }
    void Flush() {}
    void Close();

    // Length and position of the reading side.
    std::size_t Length() const { return m_in.size(); }
    std::size_t Position() const { return m_pos; }
    std::size_t Remaining() const { return m_in.size() - m_pos; }

private:
    std::uint64_t readBig(std::size_t width);
    [[noreturn]] static void throwPastEnd();
    void writeBig(std::uint64_t v, std::size_t width);

    Bytes m_data;
    std::span<const std::uint8_t> m_in;
    std::size_t m_pos = 0;
};

}  // namespace Net
