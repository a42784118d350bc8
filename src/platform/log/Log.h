#pragma once
// The game's log: debug, info, warning and error lines, UTF-8 texts passed through untouched.
// Every line also lands in an in-memory capture that tests and the automation driver read.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace platform::log {

// Debug lines (a line per network read, say) are dropped unless debug lines are switched on.
enum class Level { Debug, Info, Warn, Error };

struct Line {
    Level level;
    std::string text;
};

void write(Level level, std::string_view text);

// Whether debug lines are kept (off by default).
bool debugEnabled();
void setDebugEnabled(bool enabled);
inline void debug(std::string_view text) {
    if (debugEnabled()) write(Level::Debug, text);
}
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warn(std::string_view text) { write(Level::Warn, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

template <class... Args>
void infof(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void warnf(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void errorf(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

const char* levelName(Level level);

// The capture keeps the most recent lines (a bounded ring, so a long session cannot grow it
// without end). A cursor counts lines ever written, so readers can ask "what came since".
std::size_t lineCount();
std::vector<Line> linesSince(std::size_t cursor);
void clearCapture();
// Lines ever written at this level (not bounded by the capture).
std::size_t countAt(Level level);

// Whether lines also go to standard error (on by default; the automation driver keeps
// standard output for its answers only).
void setConsole(bool enabled);
// The lowest level written to the console (info by default). The capture keeps every line.
void setConsoleLevel(Level level);

}  // namespace platform::log
