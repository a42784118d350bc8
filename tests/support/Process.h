#pragma once
// Runs the game binary with arguments and a script on standard input; collects its output.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `exe args...` with `input` on standard input and waits (killing it after timeoutSeconds).
ProcessResult runProcess(const std::string& exe, const std::vector<std::string>& args, const std::string& input,
                         int timeoutSeconds = 60);

// A running child with its standard input open, for tests that talk to it line by line,
// signal it or start a second one beside it. Killed by the destructor if still running.
class ChildProcess {
public:
    ChildProcess(const std::string& exe, const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    bool write(const std::string& text);
    void closeInput();
    // The next line of standard output (without its newline); nullopt at its end or when the
    // deadline passes first.
    std::optional<std::string> readLine(int timeoutSeconds = 60);
    bool signal(int sig);
    // Waits for the exit and collects the rest of the output; the exit code, 128 + the signal
    // number of a killed child, or -1 (and the child killed) when the deadline passes first.
    int wait(int timeoutSeconds = 60);
    const std::string& err() const { return m_err; }

private:
    // Moves what is ready on the output pipes into the buffers; false once both are closed.
    bool pump(int timeoutMs);

    pid_t m_pid = -1;
    int m_in = -1, m_out = -1, m_errFd = -1;
    std::string m_outBuf, m_err;
    int m_exit = -1;
    bool m_reaped = false;
};

// The answer lines of a driver run, parsed.
std::vector<nlohmann::ordered_json> answerLines(const std::string& out);

// A fresh empty folder under the system's temporary directory, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The whole of a file as it is on the disk; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace testing_support
