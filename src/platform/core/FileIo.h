#pragma once
// Whole-file writes and reads for every file the program keeps or loads.
//
// writeAtomic: the data goes to a temporary file beside the target, is checked at every
// step (each write, the sync, the close), and only then replaces the target by a rename; the
// folder is synced so that the rename survives a power cut. On any failure the temporary file
// is removed and the target is left exactly as it was. Temporary names are the target's name
// + ".tmp" + a unique suffix, so a reader of the folder can tell leftovers of an interrupted
// write.
//
// readWhole: only regular files (a FIFO or a device would block or never end), and at most
// maxBytes of them: a larger file is refused, not read in part.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FileIo {
public:
    static constexpr std::size_t kDefaultMaxRead = std::size_t{256} << 20;

    // Empty on success; else what failed, with the system's reason. The folder must exist.
    // Without `durable` the syncs are left out: for output that is simply made again (build
    // tools), where a sync per file costs more than it saves; the check of every step stays.
    static std::string writeAtomic(const std::string& path, std::string_view data, bool durable = true);

    struct Read {
        std::optional<std::string> bytes;  // null on failure
        std::string error;                 // why, when bytes is null
        bool missing = false;              // the file does not exist (not an error for many callers)
    };
    static Read readWhole(const std::string& path, std::size_t maxBytes = kDefaultMaxRead);

    // Moves a file that cannot be used out of the way, to `path` + `suffix`, or to the first free
    // one of `path` + `suffix` + "-2", "-3", ...: a file kept aside before is never replaced.
    // The name it now has; null with the system's reason in `error` when it could not be moved.
    static std::optional<std::string> keepAside(const std::string& path, const std::string& suffix, std::string& error);
};

}  // namespace platform
