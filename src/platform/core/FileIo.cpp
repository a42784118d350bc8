/*
 * Writes, reads and moves whole files through POSIX descriptors and std::filesystem. A write goes
 * through one temporary name: each step must succeed before the next, and a failed step unlinks
 * that name and reports the step. A read checks the opened file first, then fills a buffer that
 * can grow if the file does. The calls share no state but the counter behind the temporary names,
 * and they report failures as values rather than by throwing for system errors.
 */
#include "platform/core/FileIo.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string reason(const char* step, int err) { return std::string(step) + " failed: " + std::strerror(err); }

std::string tempNameFor(const std::string& path) {
    // The process id separates processes and the counter separates calls within one: the first
    // write of "a.json" in process 41 uses "a.json.tmp41-0".
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may accept only part of the data: if 4 of 10 bytes go out, the next round sends
        // the other 6.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string FileIo::writeAtomic(const std::string& path, std::string_view data, bool durable) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string tmp = tempNameFor(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return reason("creating the temporary file", errno);
    // Callers pass errno as an argument, so it is read before close and unlink can overwrite it.
    auto fail = [&](const char* step, int err, bool open) {
        if (open) ::close(fd);
        ::unlink(tmp.c_str());
        return reason(step, err);
    };
    if (!writeAll(fd, data)) return fail("write", errno, true);
    if (durable && ::fsync(fd) != 0) return fail("sync", errno, true);
    // The descriptor is given up even when close reports an error, so fail must not close it a
    // second time.
    if (::close(fd) != 0) return fail("close", errno, false);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", errno, false);
    if (!durable) return {};
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

std::optional<std::string> FileIo::keepAside(const std::string& path, const std::string& suffix, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = path + suffix;
    // symlink_status does not follow links, so a dangling link also counts as a name in use.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = path + suffix + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    return aside;
}

FileIo::Read FileIo::readWhole(const std::string& path, std::size_t maxBytes) {
    Read r;
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.missing = errno == ENOENT;
        r.error = r.missing ? "it does not exist" : reason("open", errno);
        return r;
    }
    struct stat st {};
    // The check is made on the open descriptor, not on the path, so it describes the very file
    // that is read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.error = "it is not a regular file";
        return r;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        r.error = "it holds " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
        return r;
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    // A file that grows while being read is cut at the cap, never read without end.
    for (;;) {
        if (have == bytes.size()) {
            // The buffer may reach one byte past the cap, which tells a full file from one too
            // large. With maxBytes 10, a file of 10 bytes ends with have at 10 and passes; one
            // that grew gives 11 and is refused.
            if (bytes.size() >= maxBytes + 1) break;
            bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            r.error = reason("read", err);
            return r;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (have > maxBytes) {
        r.error = "it holds more than the " + std::to_string(maxBytes) + " bytes allowed";
        return r;
    }
    bytes.resize(have);
    r.bytes = std::move(bytes);
    return r;
}

}  // namespace platform
