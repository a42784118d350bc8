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

}  // namespace

FolderLock::Result FolderLock::acquire(const std::string& dir, std::string& error) {
    std::error_code ec;
    const std::string key = std::filesystem::weakly_canonical(dir, ec).string();
    if (ec) {
        error = ec.message();
        return Result::Failed;
    }
    Held& h = held();
    std::lock_guard guard(h.lock);
    if (h.folders.count(key)) return Result::Held;
    const std::string path = (std::filesystem::path(key) / kFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int saved = errno;
        ::close(fd);
        if (saved == EWOULDBLOCK) return Result::Busy;
        error = std::string("cannot lock ") + path + ": " + std::strerror(saved);
        return Result::Failed;
    }
    h.folders.insert(key);
    return Result::Held;
}

}  // namespace platform
