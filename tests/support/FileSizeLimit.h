#pragma once
// Makes every write that would take a file of this process past `bytes` fail with EFBIG (the
// way a full disk fails a write), for the life of the object.

#include <csignal>
#include <cstddef>

#include <sys/resource.h>

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the failed write returns EFBIG instead
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_oldHandler)(int) = nullptr;
};

}  // namespace testing_support
