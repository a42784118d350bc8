/*
 * Turns replays into file bytes and back. encode has encodeBody write the runs through Writer,
 * compresses them and puts a checksummed header in front; decode checks that header and the
 * checksum before it unpacks, then hands the body to decodeRun run by run. encodeBody and
 * decodeRun must agree on the order and width of every field, because the body carries no tags.
 * Reader keeps its first failure, so callers can read several fields in a row and test ok()
 * afterwards. readFile and writeFile put file access and error texts around the two.
 */
#include "run/ReplayCodec.h"

#include <bit>
#include <cmath>
#include <cstring>

#include <fmt/format.h>
#include <zlib.h>

#include "platform/core/FileIo.h"
#include "platform/log/Log.h"

namespace gyro {
namespace {

// sizeof counts the terminating zero of the text, which is not written to the file: 17 - 1 = 16
// bytes.
constexpr std::size_t kMagicLen = sizeof(ReplayCodec::kMagic) - 1;
// The length of the version text is stored in one byte, so this must stay at 255 or below.
constexpr std::size_t kMaxVersionText = 64;

// Appends values to a growing byte buffer. Numbers are split by shifts, so the bytes do not depend
// on the byte order of the machine.
class Writer {
public:
    void u8(std::uint8_t v) { m_out.push_back(v); }
    void u16(std::uint16_t v) { fixed(v, 2); }
    void u32(std::uint32_t v) { fixed(v, 4); }
    void u64(std::uint64_t v) { fixed(v, 8); }
    // Floats go out as their bit pattern, so the value read back is exactly the one recorded; a
    // rounded one could make a replay drift.
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }
    // Seven bits per byte, lowest first, with the high bit set on every byte but the last. 300
    // becomes ac 02: the low seven bits 2c with the high bit set, then 300 >> 7 = 2.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            m_out.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        m_out.push_back(static_cast<std::uint8_t>(v));
    }
    // Interleaves the signs so that small negative numbers stay short too: 0, -1, 1, -2 become 0,
    // 1, 2, 3. For a negative value v >> 63 is all ones, and the xor flips every bit.
    void zigzag(std::int64_t v) { varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    void text(const std::string& s) {
        varint(s.size());
        m_out.insert(m_out.end(), s.begin(), s.end());
    }
    // Runs of equal values: (count, bits) pairs. Most frames repeat the one before.
    void runs(const std::vector<float>& values) {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> rle;
        for (float v : values) {
            // Bits are compared, not values, so 0.0 and -0.0 stay apart and the exact pattern
            // survives. The values 0.5, 0.5, 0.25 give the pairs (2, 0.5) and (1, 0.25).
            const auto bits = std::bit_cast<std::uint32_t>(v);
            if (!rle.empty() && rle.back().second == bits)
                ++rle.back().first;
            else
                rle.emplace_back(1, bits);
        }
        varint(rle.size());
        for (const auto& [count, bits] : rle) {
            varint(count);
            u32(bits);
        }
    }
    std::vector<std::uint8_t>& bytes() { return m_out; }

private:
    // Lowest byte first: 0x1234 in two bytes is written as 34 12. Reader::fixed rebuilds it in the
    // same order.
    void fixed(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) m_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> m_out;
};

// Reads with bounds checks; the first failure is kept and every later read yields zero.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : m_in(in) {}

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::size_t left() const { return m_in.size() - m_pos; }
    // Only the first reason is kept; later failures are mostly consequences of it and would hide
    // the cause.
    void fail(std::string why) {
        if (m_error.empty()) m_error = std::move(why);
    }

    std::uint8_t u8() { return static_cast<std::uint8_t>(fixed(1, "a byte")); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(fixed(2, "a 16-bit number")); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(fixed(4, "a 32-bit number")); }
    std::uint64_t u64() { return fixed(8, "a 64-bit number"); }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(u64()); }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // The shifts run from 0 to 63, so at most ten bytes are taken; a tenth byte that still
        // asks for more ends in the failure below.
        for (int shift = 0; shift < 64; shift += 7) {
            if (!ok()) return 0;
            if (m_pos >= m_in.size()) {
                fail("the body ends inside a number");
                return 0;
            }
            const std::uint8_t b = m_in[m_pos++];
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return v;
        }
        fail("a number in the body is longer than 64 bits");
        return 0;
    }
    std::int64_t zigzag() {
        const std::uint64_t v = varint();
        // Undoes Writer::zigzag: the low bit selects an xor with 0 or with -1. 3 gives 1 ^ -1 =
        // -2, and 4 gives 2 ^ 0 = 2.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    std::int32_t int32(const char* what) {
        const std::int64_t v = zigzag();
        // After an earlier failure zigzag yields 0, which passes this test, so the first error
        // stays in place.
        if (v < INT32_MIN || v > INT32_MAX) {
            fail(fmt::format("{} {} does not fit in 32 bits", what, v));
            return 0;
        }
        return static_cast<std::int32_t>(v);
    }
    // Caps a number before it serves as a size or loop limit; exactly max is still accepted. On
    // failure it returns 0, so a loop over the result does not run.
    std::uint64_t count(std::uint64_t max, const char* what) {
        const std::uint64_t n = varint();
        if (ok() && n > max) fail(fmt::format("{} {} is more than the {} a replay may hold", what, n, max));
        return ok() ? n : 0;
    }
    std::string text(const char* what) {
        const std::uint64_t n = count(ReplayCodec::kMaxText, what);
        // Checked before the string is built, since the constructor below reads n bytes straight
        // from the input.
        if (ok() && n > left()) fail(fmt::format("{} runs past the end of the body", what));
        if (!ok()) return {};
        std::string s(reinterpret_cast<const char*>(m_in.data() + m_pos), n);
        m_pos += n;
        return s;
    }
    // Expands (count, bits) pairs into exactly `frames` values. Each pair must cover at least one
    // frame, so there can be no more pairs than frames.
    std::vector<float> runs(std::size_t frames, const char* what) {
        std::vector<float> out;
        const std::uint64_t n = count(frames, what);
        for (std::uint64_t i = 0; i < n && ok(); ++i) {
            const std::uint64_t len = varint();
            const float v = f32();
            if (!ok()) break;
            // Comparing with the room left avoids a sum that could overflow for a huge len; out
            // never grows past frames, so the subtraction cannot wrap. With 5 frames, lengths 3
            // and 2 fit, while 3 and 3 fail because 3 > 5 - 3.
            if (len == 0 || len > frames - out.size()) {
                fail(fmt::format("the {} do not add up to the {} frames", what, frames));
                break;
            }
            out.insert(out.end(), len, v);
        }
        if (ok() && out.size() != frames) fail(fmt::format("the {} cover {} of {} frames", what, out.size(), frames));
        return out;
    }

private:
    std::uint64_t fixed(int n, const char* what) {
        if (!ok()) return 0;
        // All or nothing: when fewer than n bytes remain, none is consumed.
        if (left() < static_cast<std::size_t>(n)) {
            fail(fmt::format("it ends where {} should be", what));
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(m_in[m_pos++]) << (8 * i);
        return v;
    }

    std::span<const std::uint8_t> m_in;
    std::size_t m_pos = 0;
    std::string m_error;
};

std::vector<std::uint8_t> encodeBody(const ReplayFile& file) {
    Writer w;
    w.varint(file.runs.size());
    for (const ReplayRun& r : file.runs) {
        w.zigzag(r.runType);
        w.u64(r.seed);
        w.zigzag(r.ball);
        w.zigzag(r.skin);
        w.f64(r.fixedPhase);
        w.f32(r.fixedDelta);
        w.text(r.packName);
        w.text(r.levelName);
        w.text(r.script);
        // The count is written once and the reader holds both lists below to it, so a run whose
        // turns differ in length from frameDt would be refused on reading.
        w.varint(r.frameDt.size());
        w.runs(r.frameDt);
        w.runs(r.turns);
        w.varint(r.events.size());
        std::uint32_t last = 0;
        for (const ReplayEvent& e : r.events) {
            w.u8(static_cast<std::uint8_t>(e.kind));
            w.u8(static_cast<std::uint8_t>(e.phase));
            // Stored as the distance from the event before: frames 10, 10, 25 become 10, 0, 15.
            // Events must therefore be in frame order; a step back wraps to a huge distance, which
            // decodeRun rejects as past the last frame.
            w.varint(e.frame - last);
            last = e.frame;
            // Only an end carries a result. For other kinds these fields are not stored and come
            // back as their defaults.
            if (e.kind == ReplayEventKind::End) {
                w.u8(e.won ? 1 : 0);
                w.zigzag(e.points);
                w.zigzag(e.coins);
            }
        }
    }
    // bytes() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.bytes());
}

// Reads one run in the order of encodeBody, then checks its values. A failure can leave r half
// filled; decode then returns no file at all.
void decodeRun(Reader& in, ReplayRun& r) {
    r.runType = in.int32("the run type");
    r.seed = in.u64();
    r.ball = in.int32("the ball");
    r.skin = in.int32("the skin");
    r.fixedPhase = in.f64();
    r.fixedDelta = in.f32();
    r.packName = in.text("the pack name");
    r.levelName = in.text("the level name");
    r.script = in.text("the level script");
    const std::size_t frames = in.count(ReplayCodec::kMaxFrames, "the frame count");
    r.frameDt = in.runs(frames, "frame times");
    r.turns = in.runs(frames, "steering turns");
    const std::size_t events = in.count(ReplayCodec::kMaxFrames, "the event count");
    std::uint64_t frame = 0;
    for (std::size_t i = 0; i < events && in.ok(); ++i) {
        ReplayEvent e;
        const std::uint8_t kind = in.u8();
        const std::uint8_t phase = in.u8();
        frame += in.varint();
        if (!in.ok()) break;
        if (kind < static_cast<std::uint8_t>(ReplayEventKind::Start) || kind > static_cast<std::uint8_t>(ReplayEventKind::Quit))
            return in.fail(fmt::format("event {} is of unknown kind {}", i, kind));
        if (phase > 1) return in.fail(fmt::format("event {} has an unknown phase {}", i, phase));
        // This bound also makes the narrowing to 32 bits below lossless, as frames is at most
        // kMaxFrames.
        if (frame >= frames) return in.fail(fmt::format("event {} lies at frame {}, past the {} frames", i, frame, frames));
        e.kind = static_cast<ReplayEventKind>(kind);
        e.phase = static_cast<ReplayPhase>(phase);
        e.frame = static_cast<std::uint32_t>(frame);
        if (e.kind == ReplayEventKind::End) {
            e.won = in.u8() != 0;
            e.points = in.int32("the points");
            e.coins = in.int32("the coins");
        }
        r.events.push_back(e);
    }
    // One index serves both lists: when the reader is still ok, each of them holds exactly
    // `frames` values.
    for (std::size_t i = 0; i < r.frameDt.size() && in.ok(); ++i) {
        const float dt = r.frameDt[i];
        // Written as a negated range so that NaN, which fails every comparison, is refused too. A
        // frame of 0 s is allowed.
        if (!(dt >= 0.0f && dt <= 1.0f)) return in.fail(fmt::format("frame {} lasts {} s", i, dt));
        if (!std::isfinite(r.turns[i])) return in.fail(fmt::format("frame {} turns by {}", i, r.turns[i]));
    }
    if (in.ok() && !(r.fixedDelta > 0.0f && r.fixedDelta <= 1.0f))
        in.fail(fmt::format("the fixed step {} s is out of range", r.fixedDelta));
    if (in.ok() && !(r.fixedPhase >= 0.0 && r.fixedPhase < 1.0))
        in.fail(fmt::format("the fixed-step phase {} is out of range", r.fixedPhase));
}

}  // namespace

// Returns an empty vector when zlib fails, which writeFile takes as its sign of failure.
std::vector<std::uint8_t> ReplayCodec::encode(const ReplayFile& file) {
    const std::vector<std::uint8_t> body = encodeBody(file);
    // The worst-case size for this body. compress2 takes packedLen as the room available and sets
    // it to the bytes really used, hence the resize afterwards.
    uLongf packedLen = compressBound(static_cast<uLong>(body.size()));
    std::vector<std::uint8_t> packed(packedLen);
    if (compress2(packed.data(), &packedLen, body.data(), static_cast<uLong>(body.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
    packed.resize(packedLen);

    Writer w;
    for (std::size_t i = 0; i < kMagicLen; ++i) w.u8(static_cast<std::uint8_t>(kMagic[i]));
    w.u16(kFormatVersion);
    const std::string version = file.gameVersion.substr(0, kMaxVersionText);
    w.u8(static_cast<std::uint8_t>(version.size()));
    for (char c : version) w.u8(static_cast<std::uint8_t>(c));
    w.u32(static_cast<std::uint32_t>(body.size()));
    w.u32(static_cast<std::uint32_t>(packed.size()));
    // A reference to the writer's own buffer: the checksum written through w below lands in it as
    // well.
    std::vector<std::uint8_t>& out = w.bytes();
    // Covers the header up to here and then the packed bytes, but not the checksum field itself,
    // which is appended only afterwards. decode has to leave out the same four bytes.
    uLong crc = crc32(0L, out.data(), static_cast<uInt>(out.size()));
    crc = crc32(crc, packed.data(), static_cast<uInt>(packed.size()));
    w.u32(static_cast<std::uint32_t>(crc));
    out.insert(out.end(), packed.begin(), packed.end());
    return std::move(out);
}

// Checks run from cheap to costly: magic, version, sizes, checksum, and only then the unpacking
// and the body.
ReplayReadResult ReplayCodec::decode(std::span<const std::uint8_t> bytes) {
    auto refuse = [](std::string why) { return ReplayReadResult{std::nullopt, std::move(why)}; };
    if (bytes.size() < kMagicLen || std::memcmp(bytes.data(), kMagic, kMagicLen) != 0)
        return refuse("not a replay file (no replay magic text at its start)");
    Reader head(bytes.subspan(kMagicLen));
    const std::uint16_t version = head.u16();
    // Without the ok() test, a file that ends right after the magic would be reported as version 0
    // instead of truncated.
    if (head.ok() && version != kFormatVersion)
        return refuse(fmt::format("replay format version {} is unknown (this game reads version {})", version, kFormatVersion));
    const std::uint8_t versionLen = head.u8();
    std::string gameVersion;
    for (std::uint8_t i = 0; i < versionLen && head.ok(); ++i) gameVersion.push_back(static_cast<char>(head.u8()));
    const std::uint32_t bodyLen = head.u32();
    const std::uint32_t packedLen = head.u32();
    const std::uint32_t crcStored = head.u32();
    if (!head.ok()) return refuse("truncated: the file ends inside its header");
    // Counted from the start of the file, magic included, to the byte after the stored checksum.
    const std::size_t headerLen = bytes.size() - head.left();
    if (packedLen != head.left())
        return refuse(fmt::format("truncated or padded: the header announces {} compressed bytes, the file holds {}", packedLen,
                                  head.left()));
    // Refused before the buffer of this size is allocated below.
    if (bodyLen > kMaxBodyBytes) return refuse(fmt::format("the body of {} bytes is larger than a replay may be", bodyLen));
    uLong crc = crc32(0L, bytes.data(), static_cast<uInt>(headerLen - 4));
    crc = crc32(crc, bytes.data() + headerLen, static_cast<uInt>(packedLen));
    if (static_cast<std::uint32_t>(crc) != crcStored)
        return refuse(
            fmt::format("altered: checksum {:08x} does not match the stored {:08x}", static_cast<std::uint32_t>(crc), crcStored));

    std::vector<std::uint8_t> body(bodyLen);
    // In: the room in body; out: the bytes unpacked. A body shorter than announced still returns
    // Z_OK, so the length is compared as well.
    uLongf got = bodyLen;
    const int rc = uncompress(body.data(), &got, bytes.data() + headerLen, packedLen);
    if (rc != Z_OK || got != bodyLen) return refuse(fmt::format("the compressed body does not unpack to its {} bytes", bodyLen));

    Reader in(body);
    ReplayFile file;
    file.gameVersion = std::move(gameVersion);
    const std::size_t runs = in.count(kMaxRuns, "the run count");
    // The new run is filled in place; its reference is used only until the next emplace_back,
    // which may move the runs.
    for (std::size_t i = 0; i < runs && in.ok(); ++i) decodeRun(in, file.runs.emplace_back());
    if (in.ok() && in.left() != 0) in.fail(fmt::format("{} bytes follow the last run", in.left()));
    if (!in.ok()) return refuse("malformed body: " + in.error());
    return {std::move(file), {}};
}

ReplayReadResult ReplayCodec::readFile(const std::string& path) {
    platform::FileIo::Read read = platform::FileIo::readWhole(path, kMaxFileBytes);
    if (!read.bytes) return {std::nullopt, fmt::format("replay '{}' refused: {}", path, read.error)};
    const std::string& b = *read.bytes;
    ReplayReadResult r = decode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()));
    if (!r.file) r.error = fmt::format("replay '{}' refused: {}", path, r.error);
    return r;
}

bool ReplayCodec::writeFile(const std::string& path, const ReplayFile& file) {
    const std::vector<std::uint8_t> bytes = encode(file);
    // Even a file without runs encodes to a header, so empty bytes can only mean that compression
    // failed.
    const std::string error =
        bytes.empty()
            ? "it could not be compressed"
            : platform::FileIo::writeAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (error.empty()) return true;
    platform::log::errorf("Replay '{}' not written ({}); the previous file, if any, stays", path, error);
    return false;
}

}  // namespace gyro
