#pragma once
// Reads lines from a file descriptor for the automation driver, with a cap on a line's
// length. A wait for input also ends when a second descriptor (the stop signal's) becomes
// readable.

#include <cstddef>
#include <string>

namespace gyro::app {

class LineReader {
public:
    enum class Status {
        Line,     // `line` holds the next line, without its newline
        TooLong,  // a line passed the cap; it was skipped up to its newline
        End,      // end of input (or a read error, logged)
        Stopped,  // the stop descriptor became readable
    };

    LineReader(int fd, std::size_t maxLine, int stopFd = -1);
    Status next(std::string& line);

private:
    // Appends what is ready to m_buf; false at the end of input or on a stop.
    bool fill(Status& why);

    int m_fd;
    std::size_t m_max;
    int m_stopFd;
    std::string m_buf;
    bool m_eof = false;
};

}  // namespace gyro::app
