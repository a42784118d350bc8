#pragma once
// gzip streams and Base64 texts. Failures come back as GZipError carrying the library's
// message only.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Util {

class GZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GZipUtil {
public:
    using Bytes = std::vector<std::uint8_t>;

    static Bytes Compress(const Bytes& bytes);
    static constexpr std::size_t kDefaultMaxOutput = std::size_t{64} << 20;
    // Reads the stream in 4096-byte chunks; a truncated or corrupt stream throws, and so does
    // one that inflates past maxOutput bytes. The first form takes the setting "gzipMaxBytes"
    // (64 MiB when unset).
    static Bytes Decompress(const Bytes& bytes);
    static Bytes Decompress(const Bytes& bytes, std::size_t maxOutput);
    static std::size_t MaxOutput();

    static std::string CompressString(std::string_view text);
    static std::string DecompressString(std::string_view base64);

    // Standard alphabet with '=' padding. The decoder is strict: a length that is not a
    // multiple of 4, a foreign character or misplaced padding throws GZipError.
    static std::string ToBase64(const std::uint8_t* data, std::size_t size);
    static std::string ToBase64(const Bytes& bytes) { return ToBase64(bytes.data(), bytes.size()); }
    static Bytes FromBase64(std::string_view text);
};

}  // namespace Util
