/*
 * Keeps folders locked for this process through flock on an open descriptor. Both entry points
 * turn the folder into a canonical key, take the mutex and look the key up in the shared set
 * before they touch the lock file. A lock from acquire stays with a descriptor left open on
 * purpose, while whileHeld closes its own after the call.
 */
#include "platform/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

namespace platform {
namespace {

struct Held {
    std::mutex lock;
    std::set<std::string> folders;  // canonical paths; their lock files stay open until exit
};

Held& held() {
    static Held* h = new Held();  // kept through exit: the locks must outlive every saver
    return *h;
}

// Opens and locks the folder's lock file: its descriptor, or -1 with the result.
int lockFile(const std::string& canonical, FolderLock::Result& result, std::string& error) {
    const std::string path = (std::filesystem::path(canonical) / FolderLock::kFileName).string();
    // Close-on-exec keeps a program started from here from inheriting the descriptor, and with it
    // the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        result = FolderLock::Result::Failed;
        return -1;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // close may change errno, which still has to tell Busy from Failed.
        const int saved = errno;
        ::close(fd);
        result = saved == EWOULDBLOCK ? FolderLock::Result::Busy : FolderLock::Result::Failed;
        if (saved != EWOULDBLOCK) error = std::string("cannot lock ") + path + ": " + std::strerror(saved);
        return -1;
    }
    result = FolderLock::Result::Held;
    return fd;
}

bool canonicalOf(const std::string& dir, std::string& out, std::string& error) {
    std::error_code ec;
    // Different spellings of one folder, such as "data" and "./data", must give the same key in
    // the set.
    out = std::filesystem::weakly_canonical(dir, ec).string();
    if (ec) error = ec.message();
    return !ec;
}

}  // namespace

FolderLock::Result FolderLock::acquire(const std::string& dir, std::string& error) {
    std::string key;
    if (!canonicalOf(dir, key, error)) return Result::Failed;
    Held& h = held();
    std::lock_guard guard(h.lock);
    // A second open of the lock file would compete with this process's own flock and come back as
    // Busy.
    if (h.folders.count(key)) return Result::Held;
    Result result;
    if (lockFile(key, result, error) >= 0) h.folders.insert(key);  // the descriptor stays open
    return result;
}

// The mutex stays locked while `fn` runs, so `fn` must not call acquire or whileHeld itself.
FolderLock::Result FolderLock::whileHeld(const std::string& dir, const std::function<void()>& fn, std::string& error) {
    std::string key;
    if (!canonicalOf(dir, key, error)) return Result::Failed;
    Held& h = held();
    std::lock_guard guard(h.lock);
    if (h.folders.count(key)) {
        fn();
        return Result::Held;
    }
    Result result;
    const int fd = lockFile(key, result, error);
    if (fd < 0) return result;
    fn();
    ::close(fd);  // releases the lock
    return result;
}

}  // namespace platform
