#pragma once
// An exclusive lock on a folder (flock on a lock file inside it), held until the process
// exits. Another process asking for the same folder is refused; this process asking again
// is told it holds it. A forked child shares its parent's locks.

#include <string>

namespace platform {

struct FolderLock {
    static constexpr const char* kFileName = "gyrotube.lock";

    enum class Result {
        Held,    // this process holds the folder
        Busy,    // another process holds it
        Failed,  // the lock file cannot be made (the reason is in `error`)
    };
    static Result acquire(const std::string& dir, std::string& error);
};

}  // namespace platform
