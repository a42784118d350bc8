/*
 * Checks how DataParse turns records into bytes and back. Each record type describes its wire
 * fields through a RecordBuilder, and that description, not the C++ memory layout, decides
 * offsets, padding and array lengths. The tests pin exact bytes for the packings, nested records
 * and arrays, compare the planned copies with the field-by-field walk, and check which inputs are
 * refused and what is logged then. A few small helpers on byte arrays and texts come last.
 */
#include "net/DataParse.h"

#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace {

using gyro::DataParse;
using gyro::DataParseError;
using gyro::RecordBuilder;
using gyro::RecordType;
using Bytes = std::vector<std::uint8_t>;

// Looks for an error line written after the cursor that contains the fragment. Callers take the
// cursor before the operation, so older lines cannot satisfy the check.
bool loggedSince(std::size_t cursor, const std::string& fragment) {
    for (const auto& l : platform::log::linesSince(cursor))
        if (l.level == platform::log::Level::Error && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// The same three fields as CMD_PK_GG_UpdateGold in a reference record (packing 1).
struct UpdateGoldRef {
    std::int32_t dwUserID = 0;
    std::int64_t nGold = 0;
    std::int64_t nDuob = 0;
    static const RecordType& recordType() {
        // The description is built on the first call and shared from then on. Packing 1 leaves no
        // gaps: the fields lie at 0, 4 and 12, which makes 20 bytes, where CMD_PK_GG_UpdateGold
        // with the same values takes 24.
        static const auto t = RecordBuilder<UpdateGoldRef>::reference("UpdateGoldRef")
                                  .field<&UpdateGoldRef::dwUserID>("dwUserID")
                                  .field<&UpdateGoldRef::nGold>("nGold")
                                  .field<&UpdateGoldRef::nDuob>("nDuob")
                                  .build();
        return t;
    }
};

struct Names {
    std::uint8_t tag = 0;
    std::vector<std::uint8_t> fixed;  // count 32
    std::vector<std::uint8_t> rest;   // no count: the remaining bytes
    static const RecordType& recordType() {
        static const auto t = RecordBuilder<Names>::value("Names")
                                  .field<&Names::tag>("tag")
                                  .field<&Names::fixed>("fixed", 32)
                                  .field<&Names::rest>("rest")
                                  .build();
        return t;
    }
};

struct Tail {
    std::uint8_t b = 0;
    std::vector<std::int32_t> values;  // count 0, last field
    // The field has no count, so decoding sizes the vector by what is left of the input. The Int32
    // values start at offset 4, after three bytes of padding behind b.
    static const RecordType& recordType() {
        static const auto t = RecordBuilder<Tail>::value("Tail").field<&Tail::b>("b").field<&Tail::values>("values").build();
        return t;
    }
};

// Packing 1 puts the Int64 directly behind the float, at offset 4, for 12 bytes in all. Outer
// nests this record to show that the tight layout holds inside another one.
struct FloatFirst {
    float f = 0;
    std::int64_t big = 0;
    static const RecordType& recordType() {
        static const auto t =
            RecordBuilder<FloatFirst>::value("FloatFirst", 1).field<&FloatFirst::f>("f").field<&FloatFirst::big>("big").build();
        return t;
    }
};

struct Outer {
    std::uint8_t b = 0;
    FloatFirst inner;
    std::uint8_t after = 0;
    static const RecordType& recordType() {
        static const auto t = RecordBuilder<Outer>::value("Outer")
                                  .field<&Outer::b>("b")
                                  .field<&Outer::inner>("inner")
                                  .field<&Outer::after>("after")
                                  .build();
        return t;
    }
};

struct Grid {
    std::vector<std::vector<std::uint8_t>> cells;  // 0x0203: 2 rows of 3
    std::uint8_t end = 0;
    static const RecordType& recordType() {
        static const auto t =
            RecordBuilder<Grid>::value("Grid").field<&Grid::cells>("cells", 0x0203).field<&Grid::end>("end").build();
        return t;
    }
};

struct Path {
    std::uint8_t n = 0;
    std::vector<gyro::POINT> points;  // count 2
    static const RecordType& recordType() {
        static const auto t = RecordBuilder<Path>::value("Path").field<&Path::n>("n").field<&Path::points>("points", 2).build();
        return t;
    }
};

// Mixes element sizes so that padding is needed twice, before u and between text and longs.
struct Odd {
    char16_t c = 0;
    std::uint64_t u = 0;
    std::vector<char16_t> text;       // count 3
    std::vector<std::int64_t> longs;  // count 2
    static const RecordType& recordType() {
        static const auto t = RecordBuilder<Odd>::value("Odd")
                                  .field<&Odd::c>("c")
                                  .field<&Odd::u>("u")
                                  .field<&Odd::text>("text", 3)
                                  .field<&Odd::longs>("longs", 2)
                                  .build();
        return t;
    }
};

// The flag is a kind of field that DataParse refuses; it stands between two plain fields to show
// what happens to the one behind it.
struct WithFlag {
    std::int32_t id = 0;
    bool flag = false;
    std::int32_t after = 0;
    static const RecordType& recordType() {
        static const auto t = RecordBuilder<WithFlag>::value("WithFlag")
                                  .field<&WithFlag::id>("id")
                                  .field<&WithFlag::flag>("flag")
                                  .field<&WithFlag::after>("after")
                                  .build();
        return t;
    }
};

struct Huge {
    std::vector<std::uint8_t> blob;  // count 3000: beyond the work area
    static const RecordType& recordType() {
        static const auto t = RecordBuilder<Huge>::value("Huge").field<&Huge::blob>("blob", 3000).build();
        return t;
    }
};

// Records of fixed-width scalars take the planned copies; each must give the bytes of the
// field-by-field walk. One lies in memory as on the wire with a member between its fields
// that is not on the wire; the others lie differently (packing, order, a tail longer than
// the record).
struct Hidden {
    std::int32_t a = 0;
    std::int32_t notOnTheWire = 0;
    std::int64_t b = 0;
    static const RecordType& recordType() {
        static const auto t = RecordBuilder<Hidden>::value("Hidden").field<&Hidden::a>("a").field<&Hidden::b>("b").build();
        return t;
    }
};

// The encoding is padded past the 4 bytes of the struct, so copying the whole wire length out of
// the record would read beyond it.
struct Short {
    std::int32_t a = 0;
    static const RecordType& recordType() {
        static const auto t = RecordBuilder<Short>::value("Short").field<&Short::a>("a").build();
        return t;
    }
};

// Packing 4 lets the double start at a multiple of 4, while in memory it usually needs a multiple
// of 8. The fields therefore have to be copied one by one to their own offsets.
struct Mixed4 {
    std::uint8_t b = 0;
    std::int16_t s = 0;
    double d = 0;
    float f = 0;
    static const RecordType& recordType() {
        static const auto t = RecordBuilder<Mixed4>::value("Mixed4", 4)
                                  .field<&Mixed4::b>("b")
                                  .field<&Mixed4::s>("s")
                                  .field<&Mixed4::d>("d")
                                  .field<&Mixed4::f>("f")
                                  .build();
        return t;
    }
};

// y comes first on the wire but second in memory, so even with fitting sizes the record cannot be
// copied as one block.
struct Reordered {
    std::int64_t x = 0;
    std::uint16_t y = 0;
    static const RecordType& recordType() {
        static const auto t =
            RecordBuilder<Reordered>::value("Reordered").field<&Reordered::y>("y").field<&Reordered::x>("x").build();
        return t;
    }
};

// The same type without its planned layout: every call takes the field walk.
RecordType walkOnly(const RecordType& planned) {
    // Works on a copy, because the description returned by recordType() is shared by the whole
    // process and must keep its plan.
    RecordType t = planned;
    t.fixedSlots.clear();
    t.fixedGaps.clear();
    t.fixedLength = t.fixedDataEnd = 0;
    t.fixedInPlace = false;
    return t;
}

// Encodes and decodes random records both ways and demands identical results. inPlace states
// whether the plan is expected to treat the record as lying in memory as on the wire, so a type
// that silently switches to the other kind of plan fails too.
template <class R>
void expectPlannedMatchesWalk(bool inPlace, std::mt19937& rng) {
    // The records are filled with raw random bytes and compared with memcmp, which is only allowed
    // for types without constructors, pointers or other owned state to keep intact.
    static_assert(std::is_trivially_copyable_v<R>);
    const RecordType& planned = R::recordType();
    const RecordType walk = walkOnly(planned);
    // Without a plan both sides would take the walk and agree trivially.
    ASSERT_GT(planned.fixedLength, 0u) << planned.name;
    EXPECT_EQ(planned.fixedInPlace, inPlace) << planned.name;
    auto randomBytes = [&](void* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) static_cast<std::uint8_t*>(p)[i] = static_cast<std::uint8_t>(rng());
    };
    for (int round = 0; round < 50; ++round) {
        R record;
        randomBytes(&record, sizeof record);  // padding and the unlisted member too
        const Bytes planBytes = DataParse::StructToBytes(planned, &record);
        // Random padding must not leak into the output. In Hidden the four bytes of notOnTheWire
        // lie where the wire has a gap, so a plain block copy would differ from the walk here.
        ASSERT_EQ(planBytes, DataParse::StructToBytes(walk, &record)) << planned.name << ", round " << round;

        Bytes input(planned.fixedLength);
        randomBytes(input.data(), input.size());
        R byPlan, byWalk;
        randomBytes(&byPlan, sizeof byPlan);
        // Both targets start from the same random bytes. Whatever decoding leaves alone stays
        // equal, and a write by only one of the two ways into padding or an unlisted member shows
        // up in the memcmp.
        std::memcpy(&byWalk, &byPlan, sizeof byWalk);
        DataParse::BytesToStruct(planned, input, &byPlan);
        DataParse::BytesToStruct(walk, input, &byWalk);
        ASSERT_EQ(std::memcmp(&byPlan, &byWalk, sizeof byPlan), 0) << planned.name << ", round " << round;
    }
}

TEST(DataParse, PlannedLayoutsGiveTheBytesOfTheFieldWalk) {
    // The fixed seed gives the same records on every run, so a failing round can be repeated.
    std::mt19937 rng(3);
    expectPlannedMatchesWalk<gyro::CMD_PK_GG_UpdateGold>(true, rng);
    expectPlannedMatchesWalk<Hidden>(true, rng);
    expectPlannedMatchesWalk<UpdateGoldRef>(false, rng);
    expectPlannedMatchesWalk<Short>(false, rng);
    expectPlannedMatchesWalk<Mixed4>(false, rng);
    expectPlannedMatchesWalk<Reordered>(false, rng);
}

TEST(DataParse, UpdateGoldEncodingsFollowThePacking) {
    // Both arrays hold 1, 2 and 3 in little-endian order. Padded, the Int64 fields start at 8 and
    // 16; packed, they start at 4 and 12.
    const Bytes padded = {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
    const Bytes packed = {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};

    gyro::CMD_PK_GG_UpdateGold gold;
    gold.dwUserID = 1;
    gold.nGold = 2;
    gold.nDuob = 3;
    EXPECT_EQ(DataParse::StructToBytes(gold), padded);
    EXPECT_EQ(DataParse::GetStructLength<gyro::CMD_PK_GG_UpdateGold>(), 24u);
    const auto back = DataParse::BytesToStruct<gyro::CMD_PK_GG_UpdateGold>(padded);
    EXPECT_EQ(back.dwUserID, 1);
    EXPECT_EQ(back.nGold, 2);
    EXPECT_EQ(back.nDuob, 3);

    UpdateGoldRef ref;
    ref.dwUserID = 1;
    ref.nGold = 2;
    ref.nDuob = 3;
    EXPECT_EQ(DataParse::StructToBytes(ref), packed);
    EXPECT_EQ(DataParse::GetStructLength<UpdateGoldRef>(), 20u);
    EXPECT_EQ(DataParse::BytesToStruct<UpdateGoldRef>(packed).nDuob, 3);

    const gyro::POINT p(-1, 0x0102030405060708);
    const Bytes pointBytes = DataParse::StructToBytes(p);
    ASSERT_EQ(pointBytes.size(), 16u);
    // y occupies bytes 8 to 15 with its lowest byte first, so 0x08 leads and 0x01 ends the record.
    EXPECT_EQ(pointBytes[8], 0x08);
    EXPECT_EQ(pointBytes[15], 0x01);
    EXPECT_EQ(DataParse::BytesToStruct<gyro::POINT>(pointBytes).y, p.y);
}

// An array with a count is filled up with zeros to that count, and one without a count takes its
// actual size. Since the wire does not say where rest ended, the four padding bytes come back as
// part of it: 40 - 33 = 7 elements instead of 3. Code that needs the real length has to get it
// elsewhere.
TEST(DataParse, ByteArraysPadToTheirCountOrTakeTheRest) {
    Names n;
    n.tag = 9;
    n.fixed = {1, 2, 3, 4, 5};
    n.rest = {7, 7, 7};
    const Bytes bytes = DataParse::StructToBytes(n);
    ASSERT_EQ(bytes.size(), 1u + 32u + 3u + 4u);  // padded to a multiple of 8
    EXPECT_EQ(Bytes(bytes.begin() + 1, bytes.begin() + 6), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(Bytes(bytes.begin() + 6, bytes.begin() + 33), Bytes(27, 0));
    EXPECT_EQ(Bytes(bytes.begin() + 33, bytes.begin() + 36), (Bytes{7, 7, 7}));

    const auto back = DataParse::BytesToStruct<Names>(bytes);
    EXPECT_EQ(back.fixed.size(), 32u);
    EXPECT_EQ(back.rest, (Bytes{7, 7, 7, 0, 0, 0, 0}));  // every remaining byte, padding included
}

TEST(DataParse, UncountedLastArrayTakesTheWholeElementsThatRemain) {
    struct Case {
        Bytes input;
        std::vector<std::int32_t> values;
    };
    const std::vector<Case> cases = {
        {{5, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0}, {1}},  // 7 bytes after the aligned start: one element
        {{5, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, {1, 2}},
        {{5, 0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        const auto t = DataParse::BytesToStruct<Tail>(c.input);
        EXPECT_EQ(t.b, 5);
        EXPECT_EQ(t.values, c.values) << "input of " << c.input.size() << " bytes";
    }
}

TEST(DataParse, NestedRecordStartingWithSingleAlignsToOne) {
    // The second value is 4 although that record also holds Int64 fields, so the alignment of a
    // nested record is not simply that of its widest field.
    EXPECT_EQ(DataParse::GetByteAlignNum(FloatFirst::recordType()), 1);
    EXPECT_EQ(DataParse::GetByteAlignNum(gyro::CMD_PK_GG_UpdateGold::recordType()), 4);
    EXPECT_EQ(DataParse::GetByteAlignNum(gyro::POINT::recordType()), 8);

    Outer o;
    o.b = 0xAA;
    o.inner.f = 1.5f;
    o.inner.big = 77;
    o.after = 0xBB;
    const Bytes bytes = DataParse::StructToBytes(o);
    // inner starts right after the first byte although it holds an Int64.
    ASSERT_EQ(DataParse::GetStructLength<Outer>(), 16u);
    ASSERT_EQ(bytes.size(), 16u);
    // b is at 0, f at 1 to 4, big at 5 to 12 and after at 13. That makes 14 bytes, padded to 16.
    EXPECT_EQ(bytes[0], 0xAA);
    EXPECT_EQ(bytes[5], 77);
    EXPECT_EQ(bytes[13], 0xBB);
    const auto back = DataParse::BytesToStruct<Outer>(bytes);
    EXPECT_FLOAT_EQ(back.inner.f, 1.5f);
    EXPECT_EQ(back.inner.big, 77);
    EXPECT_EQ(back.after, 0xBB);
}

TEST(DataParse, TwoDimensionalByteArraysGoRowAfterRow) {
    Grid g;
    g.cells = {{1, 2, 3}, {4, 5}};
    g.end = 9;
    const Bytes bytes = DataParse::StructToBytes(g);
    // The second row has two of its three cells, so a zero fills the third and the next field
    // keeps its offset. The last zero pads 7 bytes to 8.
    EXPECT_EQ(bytes, (Bytes{1, 2, 3, 4, 5, 0, 9, 0}));
    EXPECT_EQ(DataParse::GetStructLength<Grid>(), 8u);
    // Seven bytes are enough although the full length is 8: the input has to cover the fields, not
    // the padding behind the last one.
    const auto back = DataParse::BytesToStruct<Grid>(Bytes{1, 2, 3, 4, 5, 6, 9});
    EXPECT_EQ(back.cells, (std::vector<Bytes>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(back.end, 9);

    // Rows that are absent altogether are written as zeros as well.
    EXPECT_EQ(DataParse::StructToBytes(Grid{}), (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(DataParse, RecordArraysAlignEachElement) {
    Path p;
    p.n = 2;
    p.points = {gyro::POINT(1, 2), gyro::POINT(3, 4)};
    const Bytes bytes = DataParse::StructToBytes(p);
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(DataParse::GetStructLength<Path>(), 40u);
    // n takes byte 0 and padding follows up to 8. The points start at 8 and 24, each with x before
    // y, so byte 32 is the second point's y.
    EXPECT_EQ(bytes[8], 1);
    EXPECT_EQ(bytes[32], 4);
    const auto back = DataParse::BytesToStruct<Path>(bytes);
    ASSERT_EQ(back.points.size(), 2u);
    EXPECT_EQ(back.points[1].x, 3);
    EXPECT_EQ(back.points[1].y, 4);
}

TEST(DataParse, CharAndUnsignedLongFieldsRoundTrip) {
    Odd o;
    o.c = u'网';
    o.u = 0xFEDCBA9876543210ull;
    o.text = {u'a', u'b'};
    o.longs = {-1, 5};
    EXPECT_EQ(DataParse::GetStructLength<Odd>(), 40u);  // 2 + pad 6 + 8 + 6 + pad 2 + 16
    const Bytes bytes = DataParse::StructToBytes(o);
    ASSERT_EQ(bytes.size(), 40u);
    const auto back = DataParse::BytesToStruct<Odd>(bytes);
    EXPECT_EQ(back.c, o.c);
    EXPECT_EQ(back.u, o.u);
    // Two characters were given for a count of 3, and the missing one comes back as zero.
    EXPECT_EQ(back.text, (std::vector<char16_t>{u'a', u'b', 0}));
    EXPECT_EQ(back.longs, o.longs);
}

TEST(DataParse, RefusedKindsAreLoggedInEveryOperation) {
    // One cursor serves all three operations because each logs a text of its own.
    const auto cursor = platform::log::lineCount();
    EXPECT_EQ(DataParse::GetStructLength<WithFlag>(), 8u);  // the flag counts no bytes
    EXPECT_TRUE(loggedSince(cursor, " 获取类型的长度错误！！  type.Name:WithFlag  fieldType.Name:Boolean"));

    WithFlag w;
    w.id = 7;
    w.flag = true;
    w.after = 8;
    // Encoding logs the refused flag and goes on, leaving no room for it: after follows id
    // directly at byte 4.
    EXPECT_EQ(DataParse::StructToBytes(w), (Bytes{7, 0, 0, 0, 8, 0, 0, 0}));
    EXPECT_TRUE(loggedSince(cursor, " 打包错误！！！！   type.Name:WithFlag"));

    const Bytes input = {7, 0, 0, 0, 8, 0, 0, 0};
    // Decoding is stricter than encoding and gives no record at all. StructBitConverter returns an
    // empty optional, while BytesToStruct throws for the same input.
    EXPECT_FALSE(DataParse::StructBitConverter<WithFlag>(input).has_value());
    EXPECT_TRUE(loggedSince(cursor, " DataParse解析包的时候错误！！ Boolean"));
    EXPECT_THROW(DataParse::BytesToStruct<WithFlag>(input), DataParseError);
}

TEST(DataParse, ShortInputFailsWithTheLengthReport) {
    struct Case {
        Bytes input;
        const char* report;
    };
    const std::vector<Case> cases = {
        {{}, "解析服务器数据出错，数据长度不一致！结构体名字：CMD_PK_GG_UpdateGold数据长度： 0结构体长度：24"},
        {Bytes(23, 1), "结构体名字：CMD_PK_GG_UpdateGold数据长度： 23结构体长度：24"},
        {Bytes(5, 1), "数据长度： 5结构体长度：24"},  // the Int64 after the padding is missing
    };
    for (const auto& c : cases) {
        // Taken anew for each case, so a report from an earlier input cannot satisfy a later one.
        const auto cursor = platform::log::lineCount();
        EXPECT_THROW(DataParse::BytesToStruct<gyro::CMD_PK_GG_UpdateGold>(c.input), DataParseError);
        EXPECT_TRUE(loggedSince(cursor, c.report)) << c.report;
    }
    // The second point covers bytes 24 to 39, so 30 bytes end inside it.
    EXPECT_THROW(DataParse::BytesToStruct<Path>(Bytes(30, 0)), DataParseError);  // second POINT cut off
    // tag and fixed need 33 bytes. A counted array is not shortened to what the input holds.
    EXPECT_THROW(DataParse::BytesToStruct<Names>(Bytes(20, 0)), DataParseError);
}

// The reasons differ: 33 bytes for a count of 32, one point where two are counted, and a row of
// four in a grid three wide. Too few bytes are padded, as other tests show, but too few records
// are an error. huge fails by its count of 3000 even though it holds a single byte.
TEST(DataParse, EncodingsThatCannotBeBuiltFailWithoutOutput) {
    Names longArray;
    longArray.fixed = Bytes(33, 1);
    Path shortArray;
    shortArray.points = {gyro::POINT(1, 1)};
    Grid wideRow;
    wideRow.cells = {{1, 2, 3, 4}};
    Huge huge;
    huge.blob = {1};

    EXPECT_THROW(DataParse::StructToBytes(longArray), DataParseError);
    EXPECT_THROW(DataParse::StructToBytes(shortArray), DataParseError);
    EXPECT_THROW(DataParse::StructToBytes(wideRow), DataParseError);
    EXPECT_THROW(DataParse::StructToBytes(huge), DataParseError);
    EXPECT_EQ(longArray.fixed, Bytes(33, 1));  // the caller's record is left as it was
}

TEST(DataParse, LengthIsStableAcrossCallsAndTypes) {
    const std::size_t first = DataParse::GetStructLength<Path>();
    // Asking for other types in between would change the second answer if any length or offset
    // were carried over from one call to the next.
    for (const RecordType* t : {&Names::recordType(), &Grid::recordType(), &Odd::recordType()}) DataParse::GetStructLength(*t);
    EXPECT_EQ(DataParse::GetStructLength<Path>(), first);
    EXPECT_EQ(DataParse::GetStructLength<gyro::POINT>(), 16u);
}

// Only the upper limit of 60 counts, so negative numbers down to the smallest 32-bit value pass.
// Blanks around the number and a plus sign are accepted, while trailing letters, an empty text or
// a number beyond 32 bits are not.
TEST(DataParse, IsFacesDefinedAcceptsNumbersUpToSixty) {
    struct Case {
        const char* text;
        bool defined;
    };
    const std::vector<Case> cases = {{"60", true},         {"-5", true},   {"0", true},   {"61", false}, {"abc", false},
                                     {"", false},          {"12x", false}, {" 7 ", true}, {"+3", true},  {"99999999999", false},
                                     {"-2147483648", true}};
    for (const auto& c : cases) EXPECT_EQ(DataParse::IsFacesDefined(c.text), c.defined) << '"' << c.text << '"';
}

TEST(DataParse, ArrayHelpersCopyOnlyWhatFits) {
    Bytes flat(6, 0);
    DataParse::TwoArrayToArray({{1, 2, 3}, {4, 5, 6}}, flat, 2, 3);
    EXPECT_EQ(flat, (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(DataParse::ArrayToTwoArray(flat, 3, 2), (std::vector<Bytes>{{1, 2}, {3, 4}, {5, 6}}));
    // Four rows of two need 8 bytes and flat has 6.
    EXPECT_THROW(DataParse::ArrayToTwoArray(flat, 4, 2), std::out_of_range);

    Bytes dest(4, 0);
    // The third argument is the offset in dest. Two bytes at offset 2 end exactly at the array's
    // end, the last position that still fits.
    EXPECT_TRUE(DataParse::MemCpy(dest, {9, 8}, 2));
    EXPECT_EQ(dest, (Bytes{0, 0, 9, 8}));
    // Three bytes from offset 2 would need a dest of 5. A refused copy writes nothing: the final
    // comparison still finds 9 and 8 in the last two places.
    EXPECT_FALSE(DataParse::MemCpy(dest, {1, 2, 3}, 2));
    // The last two arguments are the start and the count in the source. From index 1 only one byte
    // is available, not two.
    EXPECT_FALSE(DataParse::MemCpy(dest, {1, 2}, 0, 1, 2));
    EXPECT_TRUE(DataParse::MemCpy(dest, {1, 2, 3}, 0, 1, 2));
    EXPECT_EQ(dest, (Bytes{2, 3, 9, 8}));

    Bytes rest;
    EXPECT_EQ(DataParse::ReceiveData({1, 2, 3, 4}, rest, 3), (Bytes{1, 2, 3}));
    EXPECT_EQ(rest, (Bytes{4}));
    // Fewer bytes than asked for are returned as they are, and rest is emptied. The 4 left in it
    // by the previous call is not put in front of the new data.
    EXPECT_EQ(DataParse::ReceiveData({1}, rest, 3), (Bytes{1}));
    EXPECT_TRUE(rest.empty());
}

}  // namespace
