#pragma once
// The replay file: a magic text, the format version, the game's version, the lengths, a CRC-32
// over all of it, then the zlib-compressed body. The reader trusts nothing in the file: every
// length is capped, the checksum must match, the body must decode exactly, and every field must
// make sense; otherwise it says what was wrong and returns no replay.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "run/Replay.h"

namespace gyro {

struct ReplayReadResult {
    std::optional<ReplayFile> file;
    std::string error;  // empty when file is set
};

class ReplayCodec {
public:
    static constexpr char kMagic[] = "GYROTUBE REPLAY\n";
    static constexpr std::uint16_t kFormatVersion = 1;
    // Limits of what a reader accepts.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr std::size_t kMaxBodyBytes = 256u << 20;
    static constexpr std::size_t kMaxRuns = 10000;
    static constexpr std::size_t kMaxFrames = 20'000'000;
    static constexpr std::size_t kMaxText = 65536;

    static std::vector<std::uint8_t> encode(const ReplayFile& file);
    static ReplayReadResult decode(std::span<const std::uint8_t> bytes);

    // The file at `path`: read whole (capped) and decoded. The error names the file.
    static ReplayReadResult readFile(const std::string& path);
    // Writes atomically (temporary file, flush, rename): a crash leaves the old file or the
    // new one, never half of one. False, with a logged error, when it could not.
    static bool writeFile(const std::string& path, const ReplayFile& file);
};

}  // namespace gyro
