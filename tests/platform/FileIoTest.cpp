// Whole-file writes that never leave a torn file, and reads that never block or run without
// end.
#include "platform/core/FileIo.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/bundle/AssetBundle.h"
#include "support/FileSizeLimit.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;
using platform::FileIo;
using testing_support::FileSizeLimit;
using testing_support::TempDir;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t filesIn(const std::string& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

// Each writer replaces an earlier file; a write cut short (here by the file size limit, as by
// a full disk) must say so and leave the earlier file whole, with no temporary file behind.
TEST(FileIo, AWriteCutShortFailsAndKeepsTheEarlierFile) {
    struct Writer {
        const char* name;
        std::function<bool(const std::string& path, const std::string& data)> write;
    };
    const std::vector<Writer> writers = {
        {"writeAtomic", [](const std::string& p, const std::string& d) { return FileIo::writeAtomic(p, d).empty(); }},
        {"BundleWriter::writeFile",
         [](const std::string& p, const std::string& d) {
             platform::BundleWriter w;
             w.add("a", "text", d);
             return w.writeFile(p);
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::string path = dir.path() + "/file";
        ASSERT_TRUE(w.write(path, "first"));
        const std::string before = contents(path);
        // Small enough to sit in a stream's buffer until it is closed (a stream writes 1 KiB
        // and more at once), so only a check at the close sees the failure.
        const std::string big(800, 'x');
        {
            FileSizeLimit limit(300);
            EXPECT_FALSE(w.write(path, big));
        }
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(filesIn(dir.path()), 1u);
        ASSERT_TRUE(w.write(path, big));  // and the next write goes through
        EXPECT_NE(contents(path), before);
    }
}

TEST(FileIo, WriteReplacesTheFileAndNeedsItsFolder) {
    TempDir dir;
    const std::string path = dir.path() + "/a/b/file";
    EXPECT_NE(FileIo::writeAtomic(path, "one"), "");
    fs::create_directories(dir.path() + "/a/b");
    EXPECT_EQ(FileIo::writeAtomic(path, "one"), "");
    EXPECT_EQ(FileIo::writeAtomic(path, std::string("t\0o", 3)), "");
    EXPECT_EQ(contents(path), std::string("t\0o", 3));
    EXPECT_EQ(filesIn(dir.path() + "/a/b"), 1u);
    const std::string blocked = dir.path() + "/a/b/file/inner";  // a file where a folder must be
    EXPECT_NE(FileIo::writeAtomic(blocked, "x"), "");
}

TEST(FileIo, ReadsOnlyWholeRegularFilesWithinTheCap) {
    TempDir dir;
    const std::string small = dir.path() + "/small", empty = dir.path() + "/empty", fifo = dir.path() + "/fifo";
    std::ofstream(small, std::ios::binary) << "0123456789";
    std::ofstream(empty, std::ios::binary).flush();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        std::size_t cap;
        std::optional<std::string> expected;
        bool missing;
    };
    const std::vector<Case> cases = {
        {"whole file at the cap", small, 10, "0123456789", false},
        {"one byte over the cap", small, 9, std::nullopt, false},
        {"empty", empty, 10, "", false},
        {"missing", dir.path() + "/none", 10, std::nullopt, true},
        {"a folder", dir.path(), 10, std::nullopt, false},
        {"a FIFO with no writer", fifo, 10, std::nullopt, false},
        {"a device that never ends", "/dev/zero", 1 << 20, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileIo::Read r = FileIo::readWhole(c.path, c.cap);
        EXPECT_EQ(r.bytes, c.expected);
        EXPECT_EQ(r.missing, c.missing);
        EXPECT_EQ(r.error.empty(), c.expected.has_value()) << r.error;
    }
}

}  // namespace
