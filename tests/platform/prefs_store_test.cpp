// The preference store: what survives a reopen, and what happens to a store file that
// cannot be read.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/core/Paths.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;
using platform::PrefStore;
using testing_support::TempDir;

// Binary mode keeps the bytes as they lie on disk, so a comparison with the text once written is
// exact. A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Looks only at lines logged from the cursor on. Callers take the cursor just before the step
// under test, so an earlier warning with the same words cannot satisfy the check.
bool loggedSince(std::size_t cursor, platform::log::Level level, const std::string& fragment) {
    for (const auto& l : platform::log::linesSince(cursor))
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Finds the moved-aside files by the mark in their names. The directory iterator promises no
// order, so a caller that expects several has to sort.
std::vector<fs::path> asideFiles(const std::string& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) found.push_back(e.path());
    return found;
}

TEST(PrefStore, ValuesSurviveAReopenWithTheirTypes) {
    TempDir dir;
    const std::string binary("\xff\xfe raw \x00 bytes \xc3", 14);
    {
        // The inner scope destroys the first store before the second one opens, so the values
        // checked below have come back from the file.
        PrefStore store(dir.path());
        EXPECT_TRUE(store.setString("name", "Gyro \"tube\"\n"));
        // The lowest 32-bit int is written as a difference because 2147483648 on its own does not
        // fit an int.
        EXPECT_TRUE(store.setInt("count", -2147483647 - 1));
        EXPECT_TRUE(store.setFloat("volume", 0.123456789f));
        EXPECT_TRUE(store.setString("blob", binary));
        EXPECT_TRUE(store.setString("gone", "x"));
        EXPECT_TRUE(store.deleteKey("gone"));
    }
    PrefStore store(dir.path());
    EXPECT_EQ(store.getString("name"), "Gyro \"tube\"\n");
    EXPECT_EQ(store.getInt("count"), -2147483647 - 1);
    // Compared exactly: the stored form of a float must keep enough digits to give back the same
    // float.
    EXPECT_EQ(store.getFloat("volume"), 0.123456789f);
    EXPECT_EQ(store.getString("blob"), binary);  // byte for byte, not replaced characters
    EXPECT_FALSE(store.hasKey("gone"));
    // A key of another type reads as missing.
    EXPECT_EQ(store.getInt("name", 7), 7);
    EXPECT_EQ(store.getString("count", "d"), "d");
    EXPECT_EQ(store.getFloat("count", 2.5f), 2.5f);
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

TEST(PrefStore, UnreadableFileIsMovedAsideIntactAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
    };
    // A well-formed store text. Its first half, used as the truncated case, breaks off inside the
    // SaveData string.
    const std::string valid = R"({"strings":{"SaveData":"{\"UserData\":{}}"},"ints":{},"floats":{}})";
    // The cases go from bytes that are no JSON at all, through JSON of the wrong shape, to
    // well-shaped JSON with a value the store refuses, such as 4294967296, which is 2^32. An empty
    // file counts as unreadable too, not as an empty store.
    const std::vector<Case> cases = {
        {"garbage", "\x01\x02 not a store"},
        {"empty file", ""},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"array", "[1,2,3]"},
        {"string holding a number", R"({"strings":{"a":1}})"},
        {"integer beyond 32 bits", R"({"ints":{"a":4294967296}})"},
        {"float as text", R"({"floats":{"a":"1.5"}})"},
        {"unknown section", R"({"other":{}})"},
        {"bad hex bytes", R"({"bytes":{"a":"zz"}})"},
        {"key in two sections", R"({"strings":{"a":"x"},"ints":{"a":1}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.path() + "/" + PrefStore::kFileName;
        writeFile(file, c.content);
        const std::size_t cursor = platform::log::lineCount();
        PrefStore store(dir.path());
        // Nothing is salvaged from a refused file: the case with a key in two sections holds a
        // usable string under "a", and the key must still be missing.
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("SaveData"));
        EXPECT_TRUE(loggedSince(cursor, platform::log::Level::Warn, "cannot be read"));
        const auto aside = asideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(store.movedAside(), aside[0].string());
        EXPECT_EQ(readFile(aside[0].string()), c.content);
        // Writing afterwards makes a fresh file and leaves the moved-aside one alone.
        EXPECT_TRUE(store.setInt("a", 1));
        // The second store opens while the first is still alive, so setInt must have put the value
        // on disk by the time it returned.
        EXPECT_EQ(PrefStore(dir.path()).getInt("a"), 1);
        EXPECT_EQ(readFile(aside[0].string()), c.content);
    }
}

// Each block opens and closes a store on a bad file under the same name. The second move must pick
// another name for its copy, or the first content would be lost.
TEST(PrefStore, SecondUnreadableFileDoesNotReplaceTheFirstMovedAside) {
    TempDir dir;
    const std::string file = dir.path() + "/" + PrefStore::kFileName;
    writeFile(file, "first bad");
    { PrefStore store(dir.path()); }
    writeFile(file, "second bad");
    { PrefStore store(dir.path()); }
    std::vector<std::string> contents;
    for (const auto& p : asideFiles(dir.path())) contents.push_back(readFile(p.string()));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad"}));
}

TEST(PrefStore, LeftoverTemporaryFileOfAnUnfinishedWriteIsIgnored) {
    TempDir dir;
    { PrefStore(dir.path()).setString("k", "old"); }
    // Shares the store file's name up to the suffix and holds JSON cut off inside a value. Opening
    // must delete it, read "old" from the real file and not treat the leftover as an unreadable
    // store.
    const std::string tmp = dir.path() + "/" + PrefStore::kFileName + ".tmp4242";
    writeFile(tmp, R"({"strings":{"k":"ne)");
    PrefStore store(dir.path());
    EXPECT_EQ(store.getString("k"), "old");
    EXPECT_FALSE(fs::exists(tmp));
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

TEST(PrefStore, FailedWriteIsReportedAndKeepsTheValueInMemory) {
    TempDir dir;
    // A regular file stands where the store expects its folder, so nothing can be created beneath
    // it and the write has to fail.
    const std::string notADir = dir.path() + "/file";
    writeFile(notADir, "x");
    PrefStore store(notADir);
    const std::size_t cursor = platform::log::lineCount();
    EXPECT_FALSE(store.setString("k", "v"));
    EXPECT_TRUE(loggedSince(cursor, platform::log::Level::Error, "was not written"));
    // A false return speaks of the disk alone; the running program still reads the new value.
    EXPECT_EQ(store.getString("k"), "v");
    EXPECT_EQ(readFile(notADir), "x");
}

TEST(PrefStore, NonFiniteFloatIsRefusedAndTheOldValueKept) {
    TempDir dir;
    PrefStore store(dir.path());
    // An ASSERT, because the last check means nothing unless 1.5 was stored first.
    ASSERT_TRUE(store.setFloat("v", 1.5f));
    EXPECT_FALSE(store.setFloat("v", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(store.setFloat("v", std::numeric_limits<float>::quiet_NaN()));
    // A fresh store reads the file, which shows that the refused values did not reach the disk
    // either.
    EXPECT_EQ(PrefStore(dir.path()).getFloat("v"), 1.5f);
}

TEST(Prefs, OpensLazilyInTheDataFolderAndReopensElsewhere) {
    TempDir home, other;
    const std::string previous = platform::Paths::dataDir();
    platform::Paths::setDataDir(home.path());
    // Prefs is shared by the whole process and may still be open on another folder. Closing it
    // makes the next call open it anew, in the data folder just set.
    platform::Prefs::close();
    EXPECT_TRUE(platform::Prefs::SetString("where", "home"));
    EXPECT_EQ(platform::Prefs::filePath(), home.path() + "/" + PrefStore::kFileName);
    EXPECT_TRUE(fs::exists(home.path() + "/" + PrefStore::kFileName));

    platform::Prefs::open(other.path());
    EXPECT_FALSE(platform::Prefs::HasKey("where"));
    EXPECT_TRUE(platform::Prefs::SetInt("n", 3));
    platform::Prefs::open(home.path());
    EXPECT_EQ(platform::Prefs::GetString("where"), "home");
    EXPECT_FALSE(platform::Prefs::HasKey("n"));
    EXPECT_TRUE(platform::Prefs::DeleteAll());
    // Reopening shows that DeleteAll emptied the file and not just the copy in memory.
    platform::Prefs::open(home.path());
    EXPECT_FALSE(platform::Prefs::HasKey("where"));

    // Close comes first so that the shared store no longer points into a temporary folder; the
    // next use then opens in the restored data folder.
    platform::Prefs::close();
    platform::Paths::setDataDir(previous);
}

}  // namespace
