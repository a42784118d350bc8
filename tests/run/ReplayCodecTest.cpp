// The replay file: what is written reads back the same, and a file that is not exactly what
// the game wrote is refused with a message that says what is wrong with it.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "run/ReplayCodec.h"
#include "run/ReplayStore.h"
#include "support/Process.h"

namespace gyro {
namespace {

// Builds two runs that differ in what they fill in: an endless one with a seed, repeated and
// single frame times and several events, and a custom one with its texts and a single frame. Both
// keep one turn per frame time. Tests that spoil a copy rely on the first run having six frames,
// numbered 0 to 5.
ReplayFile sample() {
    ReplayFile f;
    f.gameVersion = "1.2.3";
    ReplayRun endless;
    endless.seed = 0xDEADBEEFCAFEF00Dull;
    endless.ball = 22;
    endless.skin = 17;
    endless.fixedPhase = 0.0123;
    endless.frameDt = {0.016666668f, 0.016666668f, 0.016666668f, 0.0f, 0.02f, 0.1f};
    endless.turns = {0.0f, 3.5f, -0.35f, 0.0f, 0.0f, 49.0f};
    // Frame 4 holds two events, an end before the update and a revive after it, so their order
    // within one frame has to survive the round trip as well.
    endless.events = {{1, ReplayEventKind::Point},
                      {3, ReplayEventKind::Pause, ReplayPhase::AfterUpdate},
                      {4, ReplayEventKind::End, ReplayPhase::BeforeUpdate, false, 12, 3},
                      {4, ReplayEventKind::Revive, ReplayPhase::AfterUpdate},
                      {5, ReplayEventKind::End, ReplayPhase::BeforeUpdate, false, 40, 7}};
    ReplayRun custom;
    custom.runType = 1000;
    custom.packName = "Spirals";
    custom.levelName = "Corkscrew";
    custom.script = "10a-20-21(90)a";
    custom.frameDt = {0.02f};
    custom.turns = {0.0f};
    custom.events = {{0, ReplayEventKind::Start}, {0, ReplayEventKind::End, ReplayPhase::BeforeUpdate, true, 3, 0}};
    f.runs = {endless, custom};
    return f;
}

// Reads four bytes, lowest first: 78 56 34 12 gives 0x12345678. The top byte is widened to
// unsigned before its shift, because a byte promotes to int and a value of 0x80 or more would
// reach the sign bit. The caller must make sure that four bytes exist at the offset.
std::uint32_t readU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The mirror of readU32. It overwrites in place and does not grow the vector.
void writeU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Header: magic (16), version (2), version text length (1) and text, body length, packed
// length, checksum. A body can be replaced by any bytes, with the header made consistent.
constexpr std::size_t kMagic = 16;
// The text length sits right after the magic and the version, and the last 12 bytes are the three
// 32-bit numbers. For "1.2.3" this gives 16 + 2 + 1 + 5 + 12 = 36.
std::size_t headerLen(const std::vector<std::uint8_t>& b) { return kMagic + 2 + 1 + b[kMagic + 2] + 12; }

// Keeps the header of a good file and swaps in another body with matching lengths and checksum. A
// refusal must then come from parsing the body and not from the earlier checks on lengths and
// checksum.
std::vector<std::uint8_t> withBody(std::vector<std::uint8_t> file, const std::vector<std::uint8_t>& body) {
    const std::size_t h = headerLen(file);
    std::vector<std::uint8_t> packed(compressBound(body.size()));
    // zlib reads this as the room available and overwrites it with the packed size, which is why
    // the buffer is shrunk afterwards.
    uLongf n = packed.size();
    compress(packed.data(), &n, body.data(), body.size());
    packed.resize(n);
    file.resize(h);
    writeU32(file, h - 12, static_cast<std::uint32_t>(body.size()));
    writeU32(file, h - 8, static_cast<std::uint32_t>(packed.size()));
    // The checksum runs over the header up to its own four bytes and then over the packed body, so
    // both lengths must be written before it is computed.
    uLong crc = crc32(0L, file.data(), static_cast<uInt>(h - 4));
    crc = crc32(crc, packed.data(), static_cast<uInt>(packed.size()));
    writeU32(file, h - 4, static_cast<std::uint32_t>(crc));
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}

TEST(ReplayCodec, WhatIsWrittenReadsBackTheSame) {
    const ReplayFile f = sample();
    const auto bytes = ReplayCodec::encode(f);
    ReplayReadResult r = ReplayCodec::decode(bytes);
    ASSERT_TRUE(r.file) << r.error;
    EXPECT_EQ(*r.file, f);

    // Long runs of equal frame times and of no turn take next to nothing.
    ReplayFile longRun;
    ReplayRun run;
    // As plain floats the two lists would take 800,000 bytes, so the limit of 200, header
    // included, holds only if repeats are stored compactly.
    run.frameDt.assign(100000, 1.0f / 60.0f);
    run.turns.assign(100000, 0.0f);
    longRun.runs = {run};
    EXPECT_LT(ReplayCodec::encode(longRun).size(), 200u);
}

TEST(ReplayCodec, RefusesFilesThatAreNotWhatTheGameWrote) {
    const std::vector<std::uint8_t> good = ReplayCodec::encode(sample());
    const std::size_t h = headerLen(good);
    // Each case builds its bytes when called and names a part of the message it expects, so a file
    // refused for another reason fails the test.
    struct Case {
        const char* name;
        std::function<std::vector<std::uint8_t>()> make;
        const char* message;
    };
    const Case cases[] = {
        {"empty", [] { return std::vector<std::uint8_t>{}; }, "not a replay file"},
        {"other magic",
         [&] {
             auto b = good;
             b[0] = 'X';
             return b;
         },
         "not a replay file"},
        {"header cut", [&] { return std::vector<std::uint8_t>(good.begin(), good.begin() + kMagic + 5); },
         "ends inside its header"},
        {"body cut", [&] { return std::vector<std::uint8_t>(good.begin(), good.end() - 7); }, "truncated"},
        {"bytes added",
         [&] {
             auto b = good;
             // The packed length in the header still gives the old size, so one extra byte at the
             // end is enough to be noticed.
             b.push_back(0);
             return b;
         },
         "truncated or padded"},
        {"unknown version",
         [&] {
             auto b = good;
             // This is the low byte of the version. The checksum no longer matches either, so the
             // expected message also demands that the version is looked at first.
             b[kMagic] = 9;
             return b;
         },
         "format version 9 is unknown"},
        {"a body byte altered",
         [&] {
             auto b = good;
             // Flips one bit in the packed bytes. The lengths stay right, which leaves the
             // checksum to notice it.
             b[h + 3] ^= 0x40;
             return b;
         },
         "altered"},
        {"the game version altered",
         [&] {
             auto b = good;
             // Changes the first character of the version text, which shows that the checksum
             // covers the header too.
             b[kMagic + 3] = '7';
             return b;
         },
         "altered"},
        {"body length lies",
         [&] {
             auto b = good;
             writeU32(b, h - 12, readU32(b, h - 12) + 1);
             // The checksum is made right again for the changed header; otherwise the file would
             // be refused as altered before anything was unpacked.
             uLong crc = crc32(0L, b.data(), static_cast<uInt>(h - 4));
             crc = crc32(crc, b.data() + h, static_cast<uInt>(b.size() - h));
             writeU32(b, h - 4, static_cast<std::uint32_t>(crc));
             return b;
         },
         "does not unpack"},
        {"run count past the limit",
         [&] {
             // Counts are stored seven bits to a byte, lowest first, with the top bit set while
             // more follow. These three bytes give 127 + 127 * 128 + 3 * 16384 = 65535 runs.
             return withBody(good, {0xff, 0xff, 0x03});
         },
         "run count"},
        {"body ends in a run",
         [&] {
             // Announces one run and gives its type, 0, and then stops where the seed should
             // begin.
             return withBody(good, {0x01, 0x00});
         },
         "malformed body"},
        {"frame count past the limit",
         [&] {
             std::vector<std::uint8_t> body = {0x01, 0x00};
             body.insert(body.end(), 8, 0);                      // seed
             // Signed numbers are stored so that n becomes 2n when it is not negative, hence 2 for
             // 1.
             body.insert(body.end(), {0x02, 0x02});              // ball 1, skin 1
             body.insert(body.end(), 8, 0);                      // phase 0
             body.insert(body.end(), {0x0a, 0xd7, 0xa3, 0x3c});  // 0.02
             body.insert(body.end(), {0x00, 0x00, 0x00});        // three empty texts
             // Five bytes that spell 4294967295. The count has to be refused from its value alone,
             // since no frame data follows it.
             body.insert(body.end(), {0xff, 0xff, 0xff, 0xff, 0x0f});
             return withBody(good, body);
         },
         "frame count"},
        {"frame times do not cover the frames",
         [&] {
             std::vector<std::uint8_t> body = {0x01, 0x00};
             body.insert(body.end(), 8, 0);
             body.insert(body.end(), {0x02, 0x02});
             body.insert(body.end(), 8, 0);
             body.insert(body.end(), {0x0a, 0xd7, 0xa3, 0x3c});
             body.insert(body.end(), {0x00, 0x00, 0x00});
             // The count of frames is followed by the number of repeats, then a length and a float
             // for the one repeat. Its length of 2 falls short of the 3 frames.
             body.insert(body.end(), {0x03, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00});  // 3 frames, one run of 2
             return withBody(good, body);
         },
         "frame times"},
    };
    for (const Case& c : cases) {
        ReplayReadResult r = ReplayCodec::decode(c.make());
        EXPECT_FALSE(r.file) << c.name;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
    }
}

// The encoder writes these runs as they are, with a correct checksum, so it is the decoder that
// has to check the values.
TEST(ReplayCodec, EventsMustLieInsideTheRunAndBeOfAKnownKind) {
    struct Case {
        const char* name;
        std::function<void(ReplayRun&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"event past the last frame",
         [](ReplayRun& r) {
             r.events.push_back({99, ReplayEventKind::Point});
         },
         "past the"},
        {"unknown event kind",
         [](ReplayRun& r) {
             // Frame 0 lies inside the run, so the check for events past the last frame cannot be
             // what refuses this one.
             r.events.push_back({0, static_cast<ReplayEventKind>(42)});
         },
         "unknown kind 42"},
        {"negative frame time", [](ReplayRun& r) { r.frameDt[2] = -0.5f; }, "frame 2 lasts"},
        {"turn that is no number", [](ReplayRun& r) { r.turns[1] = std::numeric_limits<float>::quiet_NaN(); }, "frame 1 turns"},
        {"no fixed step", [](ReplayRun& r) { r.fixedDelta = 0.0f; }, "fixed step"},
    };
    for (const Case& c : cases) {
        ReplayFile f = sample();
        c.spoil(f.runs[0]);
        ReplayReadResult r = ReplayCodec::decode(ReplayCodec::encode(f));
        EXPECT_FALSE(r.file) << c.name;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(ReplayCodec, FilesAreReplacedWholeAndErrorsNameTheFile) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/a.gtreplay";
    ASSERT_TRUE(ReplayCodec::writeFile(path, sample()));
    ReplayFile second = sample();
    // Dropping a run makes the second file differ from the first, so old contents left in place
    // would show up in the comparison.
    second.runs.pop_back();
    ASSERT_TRUE(ReplayCodec::writeFile(path, second));
    ReplayReadResult back = ReplayCodec::readFile(path);
    ASSERT_TRUE(back.file) << back.error;
    EXPECT_EQ(*back.file, second);
    // A finished write must not leave its temporary file beside the target.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
    ReplayReadResult cut = ReplayCodec::readFile(path);
    EXPECT_FALSE(cut.file);
    // The decoder sees bytes and no path, so the name has to be added to the message by the file
    // reader.
    EXPECT_NE(cut.error.find(path), std::string::npos) << cut.error;
    EXPECT_NE(cut.error.find("truncated"), std::string::npos) << cut.error;
    EXPECT_FALSE(ReplayCodec::readFile(dir.path() + "/missing.gtreplay").file);
    // Missing folders are not created on the way; the write reports failure instead.
    EXPECT_FALSE(ReplayCodec::writeFile(dir.path() + "/no/such/folder/x.gtreplay", sample()));
}

TEST(ReplayStore, KeepsOneEndlessRunAndAtMostFiftyFiles) {
    testing_support::TempDir dir;
    ReplayStore store(dir.path() + "/replays");
    ReplayRun run = sample().runs[0];
    const std::string first = store.keep(run, "endless", "");
    ASSERT_FALSE(first.empty());
    // The same run kept again (after a revive) replaces its own file.
    run.events.back().points = 41;
    // The third argument names the file to replace, and the returned name is the one to pass next
    // time.
    EXPECT_EQ(store.keep(run, "endless", first), first);
    ASSERT_EQ(store.list().size(), 1u);
    EXPECT_EQ(store.list()[0].points, 41);

    // With the endless run there are 61 runs for 50 places. The endless one and challenges 1 to 10
    // are the oldest and drop out, leaving 60 down to 11.
    for (int n = 1; n <= 60; ++n) {
        ReplayRun c = run;
        c.runType = n;
        c.events.back().points = n;
        ASSERT_FALSE(store.keep(c, "challenge-" + std::to_string(n), "").empty());
    }
    const auto kept = store.list();
    ASSERT_EQ(kept.size(), ReplayStore::kMaxKept);
    EXPECT_EQ(kept.front().runType, 60) << "newest first";
    EXPECT_EQ(kept.back().runType, 11) << "the oldest went first";

    // A new best endless run replaces the endless one kept before; a spoilt file is left out.
    store.keep(run, "endless", "");
    // The junk carries the store's own extension, so it is not passed over by name and has to be
    // skipped because it cannot be read.
    std::ofstream(dir.path() + "/replays/zz-broken" + ReplayStore::kExtension) << "junk";
    int endless = 0;
    for (const auto& e : store.list()) endless += e.runType == 0 ? 1 : 0;
    EXPECT_EQ(endless, 1);
}

}  // namespace
}  // namespace gyro
