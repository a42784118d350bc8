/*
 * Checks the network byte buffer and the byte-order helpers. One test writes each kind of value,
 * compares the raw bytes with a fixed big-endian sequence and reads them back in the same order,
 * which matters because the buffer stores no type marks. The others cover reads past the end and
 * byte swapping.
 */
#include "net/ByteBuffer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "net/Converter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteBuffer, WritesBigEndianAndReadsBack) {
    Net::ByteBuffer out;
    out.WriteByte(0xAB);
    out.WriteShort(0x0102);
    out.WriteInt(-2);
    out.WriteLong(0x0102030405060708);
    out.WriteFloat(1.0f);
    out.WriteDouble(-2.0);
    out.WriteString("網");
    out.WriteBytes(Bytes{9, 8});
    const Bytes bytes = out.ToBytes();
    // -2 becomes FF FF FF FE, 1.0f is 3F 80 00 00 and -2.0 starts with C0. The string is its three
    // UTF-8 bytes E7 B6 B2 without a length in front, so ReadString below has to be told 3.
    const Bytes expected = {0xAB, 0x01, 0x02, 0xFF, 0xFF, 0xFF, 0xFE, 1, 2, 3, 4, 5,    6,    7,    8, 0x3F,
                            0x80, 0x00, 0x00, 0xC0, 0x00, 0,    0,    0, 0, 0, 0, 0xE7, 0xB6, 0xB2, 9, 8};
    EXPECT_EQ(bytes, expected);

    Net::ByteBuffer in(bytes);
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadShort(), 0x0102);
    EXPECT_EQ(in.ReadInt(), -2);
    EXPECT_EQ(in.ReadLong(), 0x0102030405060708);
    EXPECT_EQ(in.ReadFloat(), 1.0f);
    EXPECT_EQ(in.ReadDouble(), -2.0);
    EXPECT_EQ(in.ReadString(3), "網");
    EXPECT_EQ(in.ReadBytes(2), (Bytes{9, 8}));
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ByteBuffer, ReadingPastTheEndThrowsAndKeepsThePosition) {
    Net::ByteBuffer in(Bytes{1, 2, 3});
    EXPECT_THROW(in.ReadInt(), std::out_of_range);
    EXPECT_EQ(in.Position(), 0u);
    EXPECT_EQ(in.ReadShort(), 0x0102);
    // One byte is left after the short. The failed read of two must not consume it, as the next
    // line shows.
    EXPECT_THROW(in.ReadBytes(2), std::out_of_range);
    EXPECT_EQ(in.ReadByte(), 3);
}

TEST(Converter, SwapsOnlyWhereTheHostDiffers) {
    EXPECT_EQ(Net::Converter::swapByteOrder(std::uint16_t{0x1234}), 0x3412);
    EXPECT_EQ(Net::Converter::swapByteOrder(std::int32_t{0x01020304}), 0x04030201);
    EXPECT_EQ(Net::Converter::swapByteOrder(std::int64_t{0x0102030405060708}), 0x0807060504030201);
    EXPECT_EQ(Net::Converter::swapByteOrder(Net::Converter::swapByteOrder(3.25)), 3.25);
    const std::uint32_t v = 0x11223344;
    if constexpr (std::endian::native == std::endian::little) {
        EXPECT_EQ(Net::Converter::GetBigEndian(v), 0x44332211u);
        EXPECT_EQ(Net::Converter::GetLittleEndian(v), v);
    } else {
        EXPECT_EQ(Net::Converter::GetBigEndian(v), v);
    }
}

}  // namespace
