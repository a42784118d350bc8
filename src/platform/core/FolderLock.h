#pragma once
// An exclusive lock on a folder: flock on a lock file inside it. Another process asking for
// the same folder is refused. A forked child shares its parent's locks.

#include <functional>
#include <string>

namespace platform {

struct FolderLock {
    static constexpr const char* kFileName = "gyrotube.lock";

    enum class Result {
        Held,    // this process holds the folder
        Busy,    // another process holds it
        Failed,  // the lock file cannot be made (the reason is in `error`)
    };
    // Takes the folder until the process exits; asking again for a folder held is Held.
    static Result acquire(const std::string& dir, std::string& error);
    // Runs `fn` while holding the folder: at once when this process holds it already, else
    // under a lock taken for the call only. Without the folder (Busy, Failed) `fn` is not run.
    static Result whileHeld(const std::string& dir, const std::function<void()>& fn, std::string& error);
};

}  // namespace platform
