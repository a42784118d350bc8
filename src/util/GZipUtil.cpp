/*
 * Compresses and inflates gzip data in memory through zlib, and converts bytes to and from Base64
 * text. The string forms chain the two: compress then encode, or decode then inflate. Each zlib
 * stream lives within one call, and its error text is collected before the stream is closed, then
 * thrown afterwards, so a failed stream is still released.
 */
#include "util/GZipUtil.h"

#include <array>
#include <cstring>

#include <zlib.h>

#include "platform/core/FrameworkSettings.h"

namespace Util {
namespace {

constexpr int kGzipWindow = 15 + 16;  // zlib's window bits plus 16 selects the gzip wrapper
constexpr std::size_t kChunk = 4096;

// zlib may leave msg null; the general text for the code stands in then.
std::string zlibMessage(const z_stream& zs, int code, const char* what) {
    std::string text = what;
    text += ": ";
    text += zs.msg ? zs.msg : zError(code);
    return text;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet. '=' also gives -1, which lets the decoder reject padding in the wrong
// place.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

GZipUtil::Bytes GZipUtil::Compress(const Bytes& bytes) {
    z_stream zs{};
    int rc = deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK) throw GZipError(zlibMessage(zs, rc, "gzip init failed"));
    Bytes out;
    // deflateBound needs the initialised stream. It gives the worst-case size, so a single deflate
    // call with Z_FINISH can reach the end of the stream.
    out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())));
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    rc = deflate(&zs, Z_FINISH);
    // The size and the message are taken while the stream is still open; an empty message means
    // success.
    const std::size_t produced = zs.total_out;
    std::string message = rc == Z_STREAM_END ? std::string() : zlibMessage(zs, rc, "gzip failed");
    deflateEnd(&zs);
    if (!message.empty()) throw GZipError(message);
    // Cuts the worst-case buffer down to the bytes really written.
    out.resize(produced);
    return out;
}

std::size_t GZipUtil::MaxOutput() {
    return platform::FrameworkSettings::positive("gzipMaxBytes", kDefaultMaxOutput, std::uint64_t{1} << 40);
}

GZipUtil::Bytes GZipUtil::Decompress(const Bytes& bytes) { return Decompress(bytes, MaxOutput()); }

// Inflates into a fixed chunk and appends it to the result until the stream ends, fails or passes
// the limit. Errors leave the loop by break, not by throw, so that inflateEnd runs first.
GZipUtil::Bytes GZipUtil::Decompress(const Bytes& bytes, std::size_t maxOutput) {
    z_stream zs{};
    int rc = inflateInit2(&zs, kGzipWindow);
    if (rc != Z_OK) throw GZipError(zlibMessage(zs, rc, "gunzip init failed"));
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    Bytes out;
    std::array<std::uint8_t, kChunk> chunk{};
    std::string message;
    for (;;) {
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - zs.avail_out;
        // Tested before appending, so the result never grows past the limit; output of exactly
        // maxOutput bytes is accepted.
        if (out.size() + produced > maxOutput) {
            message = "gunzip failed: the output passes " + std::to_string(maxOutput) + " bytes";
            break;
        }
        // Must come before the end test, since the call that returns Z_STREAM_END can also deliver
        // the last bytes.
        out.insert(out.end(), chunk.data(), chunk.data() + produced);
        if (rc == Z_STREAM_END) break;
        if (rc == Z_OK) continue;
        // No progress with all input used means the stream was cut short; empty input ends here
        // too.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0)
            message = "gunzip failed: unexpected end of stream";
        else
            message = zlibMessage(zs, rc, "gunzip failed");
        break;
    }
    inflateEnd(&zs);
    if (!message.empty()) throw GZipError(message);
    return out;
}

std::string GZipUtil::CompressString(std::string_view text) {
    Bytes raw(text.begin(), text.end());
    return ToBase64(Compress(raw));
}

std::string GZipUtil::DecompressString(std::string_view base64) {
    Bytes raw = Decompress(FromBase64(base64));
    return std::string(raw.begin(), raw.end());
}

// Packs three bytes into 24 bits and emits four 6-bit characters, so "Man" becomes "TWFu".
std::string GZipUtil::ToBase64(const std::uint8_t* data, std::size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte left gives two characters and "==", two give three and "=": "M" becomes "TQ==".
    if (const std::size_t rest = size - i; rest > 0) {
        std::uint32_t v = std::uint32_t{data[i]} << 16;
        if (rest == 2) v |= std::uint32_t{data[i + 1]} << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

GZipUtil::Bytes GZipUtil::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) throw GZipError("Base64 text length is not a multiple of 4");
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the third or fourth place of the last group. The shift keeps
            // the earlier bits in position.
            if (c == '=' && last && k >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            const int d = base64Value(c);
            // A character after padding is refused as well, as in "AB=C".
            if (d < 0 || pad > 0) throw GZipError("Base64 text holds an invalid character");
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        // Each '=' drops one byte: "TQ==" gives v = 0x4D0000 and only 0x4D, "M", is stored.
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

}  // namespace Util
