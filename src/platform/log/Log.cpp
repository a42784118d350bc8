/*
 * Sends log lines two ways: into a bounded in-memory capture that can be read back, and to a
 * coloured stderr logger. write() records first and prints second, so the capture also gets debug
 * lines and lines written while the console is off. A reader takes lineCount() as a cursor and
 * later passes it to linesSince(); one mutex guards the captured lines and their counters.
 */
#include "platform/log/Log.h"

#include <atomic>

#include <deque>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace platform::log {
namespace {

constexpr std::size_t kCaptureLimit = 4096;

struct Capture {
    std::mutex mutex;
    std::deque<Line> lines;
    // Lines ever written, not lines held: it never goes down, which keeps cursors meaningful when
    // old lines are dropped.
    std::size_t total = 0;
    std::size_t perLevel[4] = {0, 0, 0, 0};
};

Capture& capture() {
    // Built on first use, so logging works even from another file's static initialiser.
    static Capture c;
    return c;
}

std::shared_ptr<spdlog::logger> makeLogger() {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto logger = std::make_shared<spdlog::logger>("gyrotube", sink);
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    logger->set_level(spdlog::level::info);
    return logger;
}

struct Console {
    std::shared_ptr<spdlog::logger> logger = makeLogger();
    bool enabled = true;
};

Console& console() {
    static Console c;
    return c;
}

}  // namespace

static std::atomic<bool> g_debug{false};

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warn: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

void write(Level level, std::string_view text) {
    {
        Capture& c = capture();
        std::lock_guard lock(c.mutex);
        c.lines.push_back(Line{level, std::string(text)});
        if (c.lines.size() > kCaptureLimit) c.lines.pop_front();
        ++c.total;
        // Indexed by the enumerator's value, so Level must stay within 0 to 3.
        ++c.perLevel[static_cast<int>(level)];
    }
    Console& out = console();
    if (!out.enabled) return;
    switch (level) {
        // The text is passed as an argument, not as the format, so braces in it print as they are.
        case Level::Debug: out.logger->debug("{}", text); break;
        case Level::Info: out.logger->info("{}", text); break;
        case Level::Warn: out.logger->warn("{}", text); break;
        case Level::Error: out.logger->error("{}", text); break;
    }
}

bool debugEnabled() { return g_debug.load(std::memory_order_relaxed); }

void setDebugEnabled(bool enabled) {
    g_debug = enabled;
    Console& out = console();
    if (out.logger) out.logger->set_level(enabled ? spdlog::level::debug : spdlog::level::info);
}

std::size_t lineCount() {
    Capture& c = capture();
    std::lock_guard lock(c.mutex);
    return c.total;
}

std::vector<Line> linesSince(std::size_t cursor) {
    Capture& c = capture();
    std::lock_guard lock(c.mutex);
    std::vector<Line> out;
    const std::size_t first = c.total - c.lines.size();
    std::size_t from = cursor < first ? first : cursor;
    for (std::size_t i = from; i < c.total; ++i) out.push_back(c.lines[i - first]);
    return out;
}

void clearCapture() {
    Capture& c = capture();
    std::lock_guard lock(c.mutex);
    // The totals stay, so first equals total in linesSince() and an old cursor yields nothing
    // until new lines arrive.
    c.lines.clear();
}

std::size_t countAt(Level level) {
    Capture& c = capture();
    std::lock_guard lock(c.mutex);
    return c.perLevel[static_cast<int>(level)];
}

void setConsole(bool enabled) { console().enabled = enabled; }

void setConsoleLevel(Level level) {
    switch (level) {
        case Level::Debug: setDebugEnabled(true); break;
        case Level::Info: console().logger->set_level(spdlog::level::info); break;
        case Level::Warn: console().logger->set_level(spdlog::level::warn); break;
        case Level::Error: console().logger->set_level(spdlog::level::err); break;
    }
}

}  // namespace platform::log
