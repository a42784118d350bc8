/*
 * Starts programs with pipes on their three standard streams, in two ways that share one
 * fork-and-exec helper. The one-shot run feeds in a whole input and collects both outputs in a
 * single poll loop, then reaps the child. The long-lived child leaves the conversation to the
 * test: its output moves into two buffers only while the test reads a line or waits. Its exit
 * status is fetched once and remembered, because a pid belongs to the child only until it is
 * reaped. The rest are small helpers for JSON answers, temporary folders and whole files.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testing_support {

namespace {

// Starts `exe args...` with pipes on its standard input, output and error; the child's pid
// (or -1) and the parent's ends of the pipes.
pid_t spawn(const std::string& exe, const std::vector<std::string>& args, int& in, int& out, int& err) {
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // The child must drop its copy of the input pipe's write end above all: while it held one,
        // it would wait for ever for the end of its own input.
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(exe.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        // Reached only when execv fails. 127 is what shells report for a command they cannot find,
        // and _exit skips the exit handlers and buffered output copied from the parent.
        _exit(127);
    }
    // The parent gives up the child's ends; if it kept a write end of an output pipe, reading that
    // pipe would not reach end of file.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    in = inPipe[1];
    out = outPipe[0];
    err = errPipe[0];
    ::signal(SIGPIPE, SIG_IGN);
    return pid;
}

}  // namespace

ProcessResult runProcess(const std::string& exe, const std::vector<std::string>& args, const std::string& input,
                         int timeoutSeconds) {
    int inFd = -1, outFd = -1, errFd = -1;
    const pid_t pid = spawn(exe, args, inFd, outFd, errFd);
    if (pid < 0) return {};
    // Non-blocking, so a large input goes in piece by piece while the output is still drained. A
    // blocking write could wait on a child that is itself stuck on a full output pipe.
    fcntl(inFd, F_SETFL, O_NONBLOCK);
    ProcessResult result;
    std::size_t written = 0;
    bool inOpen = true;
    // With nothing to send, the child sees the end of its input at once.
    if (input.empty()) {
        close(inFd);
        inOpen = false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool outOpen = true, errOpen = true;
    char buf[65536];
    // Ends when both outputs reach end of file, not when the child exits: a silent child that
    // keeps them open runs into the deadline.
    while (outOpen || errOpen) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3];
        int n = 0;
        int outIdx = -1, errIdx = -1, inIdx = -1;
        if (outOpen) {
            fds[n] = {outFd, POLLIN, 0};
            outIdx = n++;
        }
        if (errOpen) {
            fds[n] = {errFd, POLLIN, 0};
            errIdx = n++;
        }
        if (inOpen) {
            fds[n] = {inFd, POLLOUT, 0};
            inIdx = n++;
        }
        // The 200 ms limit brings the loop back to the deadline check even when the child does
        // nothing.
        if (poll(fds, n, 200) <= 0) continue;
        // Any event counts, not only POLLIN: a pipe whose writers are gone reports POLLHUP, and
        // the read then returns 0 and ends this stream.
        if (outIdx >= 0 && fds[outIdx].revents) {
            const ssize_t r = read(outFd, buf, sizeof buf);
            if (r <= 0)
                outOpen = false;
            else
                result.out.append(buf, static_cast<std::size_t>(r));
        }
        if (errIdx >= 0 && fds[errIdx].revents) {
            const ssize_t r = read(errFd, buf, sizeof buf);
            if (r <= 0)
                errOpen = false;
            else
                result.err.append(buf, static_cast<std::size_t>(r));
        }
        if (inIdx >= 0 && fds[inIdx].revents) {
            const ssize_t w = write(inFd, input.data() + written, input.size() - written);
            if (w > 0) written += static_cast<std::size_t>(w);
            // Closing tells the child that its input is complete. A failed write, as when the
            // child has closed its end, drops the rest of the input.
            if (w < 0 || written == input.size()) {
                close(inFd);
                inOpen = false;
            }
        }
    }
    if (inOpen) close(inFd);
    close(outFd);
    close(errFd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code, so it gets 128 plus the signal: one ended by
    // SIGKILL (9) at the deadline gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

ChildProcess::ChildProcess(const std::string& exe, const std::vector<std::string>& args) {
    m_pid = spawn(exe, args, m_in, m_out, m_errFd);
}

ChildProcess::~ChildProcess() {
    // Waiting after the kill leaves no zombie. A reaped pid is left alone, since the system may
    // have given it to another process.
    if (m_pid > 0 && !m_reaped) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    for (int fd : {m_in, m_out, m_errFd})
        if (fd >= 0) close(fd);
}

bool ChildProcess::write(const std::string& text) {
    std::size_t done = 0;
    // A write may take only part of the text, so each round goes on from done.
    while (m_in >= 0 && done < text.size()) {
        const ssize_t w = ::write(m_in, text.data() + done, text.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return false;
        done += static_cast<std::size_t>(w);
    }
    // False after closeInput() too, where the loop did not run at all.
    return m_in >= 0;
}

void ChildProcess::closeInput() {
    if (m_in >= 0) close(m_in);
    m_in = -1;
}

bool ChildProcess::pump(int timeoutMs) {
    pollfd fds[2];
    int n = 0;
    if (m_out >= 0) fds[n++] = {m_out, POLLIN, 0};
    if (m_errFd >= 0) fds[n++] = {m_errFd, POLLIN, 0};
    if (n == 0) return false;
    // A timeout is not the end of the output, so the caller may try again.
    if (poll(fds, n, timeoutMs) <= 0) return true;
    char buf[65536];
    for (int i = 0; i < n; ++i) {
        if (!fds[i].revents) continue;
        const ssize_t r = read(fds[i].fd, buf, sizeof buf);
        const bool isOut = fds[i].fd == m_out;
        if (r <= 0) {
            close(fds[i].fd);
            (isOut ? m_out : m_errFd) = -1;
        } else {
            (isOut ? m_outBuf : m_err).append(buf, static_cast<std::size_t>(r));
        }
    }
    return true;
}

std::optional<std::string> ChildProcess::readLine(int timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        // The buffer is searched before the end is checked, so lines already received are still
        // handed out after the pipe has closed. A last piece without a newline is not: "a\nb"
        // gives "a", then nullopt.
        const auto nl = m_outBuf.find('\n');
        if (nl != std::string::npos) {
            std::string line = m_outBuf.substr(0, nl);
            m_outBuf.erase(0, nl + 1);
            return line;
        }
        if (m_out < 0 || std::chrono::steady_clock::now() > deadline) return std::nullopt;
        pump(200);
    }
}

bool ChildProcess::signal(int sig) { return m_pid > 0 && !m_reaped && kill(m_pid, sig) == 0; }

int ChildProcess::wait(int timeoutSeconds) {
    if (m_pid <= 0) return -1;
    if (m_reaped) return m_exit;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        // WNOHANG returns at once while the child runs, which leaves room to drain its output
        // between checks.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            m_reaped = true;
            m_exit = -1;
            return m_exit;
        }
        // Draining the output keeps a chatty child from blocking on a full pipe.
        if (!pump(50)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child is gone, but its pipes may still hold output. The deadline applies here as well,
    // because a process it started may keep them open.
    m_reaped = true;
    while ((m_out >= 0 || m_errFd >= 0) && std::chrono::steady_clock::now() < deadline) pump(50);
    m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return m_exit;
}

std::vector<nlohmann::ordered_json> answerLines(const std::string& out) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out);
    std::string line;
    // The last argument turns parse exceptions off: a line that is not JSON stays in the list as a
    // discarded value, so positions still match the non-empty lines.
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
    return lines;
}

TempDir::TempDir() {
    // mkdtemp writes the unique name over the six X's in place, so it needs a writable string.
    std::string templ = (std::filesystem::temp_directory_path() / "gyrotube-test-XXXXXX").string();
    char* made = mkdtemp(templ.data());
    m_path = made ? made : templ;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the process.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testing_support
