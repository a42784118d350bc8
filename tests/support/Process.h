#pragma once
// Runs the game binary with arguments and a script on standard input; collects its output.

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

}  // namespace testing_support
