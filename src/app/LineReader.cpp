/*
 * Splits a byte stream into lines held to a maximum length. Each call to next first looks for a
 * newline in the buffer and calls fill, which blocks in poll, only when it needs more bytes. Bytes
 * after the returned line stay buffered for the next call, so one read can serve many lines.
 */
#include "app/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log/Log.h"

namespace gyro::app {

LineReader::LineReader(int fd, std::size_t maxLine, int stopFd) : m_fd(fd), m_max(maxLine), m_stopFd(stopFd) {}

bool LineReader::fill(Status& why) {
    for (;;) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        const int n = ::poll(fds, m_stopFd >= 0 ? 2 : 1, -1);
        if (n < 0 && errno == EINTR) continue;
        // The stop descriptor is checked before the input, so a stop wins even when commands are
        // ready to read.
        if (m_stopFd >= 0 && (fds[1].revents & POLLIN)) {
            why = Status::Stopped;
            return false;
        }
        if (n < 0) break;
        if (fds[0].revents == 0) continue;
        char chunk[65536];
        const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) break;
        if (got == 0) {
            m_eof = true;
            why = Status::End;
            return false;
        }
        m_buf.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    platform::log::errorf("Reading commands failed ({}); ending as at the end of input", std::strerror(errno));
    m_eof = true;
    why = Status::End;
    return false;
}

LineReader::Status LineReader::next(std::string& line) {
    bool skipping = false;
    for (;;) {
        const auto nl = m_buf.find('\n');
        if (nl != std::string::npos) {
            if (skipping) {
                m_buf.erase(0, nl + 1);
                return Status::TooLong;
            }
            if (nl <= m_max) {
                line.assign(m_buf, 0, nl);
                m_buf.erase(0, nl + 1);
                return Status::Line;
            }
        }
        // With a cap of 4, "abcdefg" plus a newline and "xy" has its newline at 7: everything
        // through it is erased, TooLong is returned and "xy" stays. Without a newline yet, the
        // buffer is dropped and skipping lasts until one arrives.
        if (m_buf.size() > m_max && (nl == std::string::npos || nl > m_max)) {
            // Keep nothing of a line past the cap, so its length costs no memory.
            if (nl != std::string::npos) {
                m_buf.erase(0, nl + 1);
                return Status::TooLong;
            }
            m_buf.clear();
            skipping = true;
        }
        // Starts as End because fill is not called once m_eof is set, and the code below must
        // still take the end-of-input path.
        Status why = Status::End;
        if (m_eof || !fill(why)) {
            if (m_eof && why == Status::End) {
                if (skipping) return Status::TooLong;
                if (!m_buf.empty()) {  // a last line without its newline
                    line.swap(m_buf);
                    m_buf.clear();
                    return Status::Line;
                }
            }
            return why;
        }
    }
}

}  // namespace gyro::app
