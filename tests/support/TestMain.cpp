// The main of every test executable. Each test process gets a data home of its own, so a test
// that never names a data folder reads and writes a fresh one: never the developer's own save and
// settings, and never another test's running beside it.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/gyro-test-home-XXXXXX";
    const char* home = ::mkdtemp(pattern.data());
    if (home == nullptr) {
        std::perror("test main: cannot make a private data home");
        return 2;
    }
    ::setenv("XDG_DATA_HOME", home, 1);
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return rc;
}
