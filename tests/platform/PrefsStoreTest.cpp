// The preference store: what survives a reopen, and what happens to a store file that
// cannot be read.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/core/FolderLock.h"
#include "platform/core/Paths.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;
using platform::PrefStore;
using testing_support::readFile;
using testing_support::TempDir;

// Binary mode and truncation leave exactly the given bytes in the file, so a test can later
// compare them with what was moved aside.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The cursor is a line count taken just before the step under test. Lines logged earlier by the
// same process therefore cannot satisfy the check.
bool loggedSince(std::size_t cursor, platform::log::Level level, const std::string& fragment) {
    for (const auto& l : platform::log::linesSince(cursor))
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Matches the middle of the name, since what follows the marker differs from file to file. The
// folder is listed in no particular order, so a caller expecting several files must sort what it
// compares.
std::vector<fs::path> asideFiles(const std::string& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) found.push_back(e.path());
    return found;
}

// The first store is closed by its scope before the second one opens the folder, so what is read
// below has been through the file.
TEST(PrefStore, ValuesSurviveAReopenWithTheirTypes) {
    TempDir dir;
    const std::string binary("\xff\xfe raw \x00 bytes \xc3", 14);
    {
        PrefStore store(dir.path());
        EXPECT_TRUE(store.setString("name", "Gyro \"tube\"\n"));
        // The smallest int is spelled as a subtraction because 2147483648 does not fit an int
        // literal.
        EXPECT_TRUE(store.setInt("count", -2147483647 - 1));
        EXPECT_TRUE(store.setFloat("volume", 0.123456789f));
        EXPECT_TRUE(store.setString("blob", binary));
        EXPECT_TRUE(store.setString("gone", "x"));
        EXPECT_TRUE(store.deleteKey("gone"));
    }
    PrefStore store(dir.path());
    EXPECT_EQ(store.getString("name"), "Gyro \"tube\"\n");
    EXPECT_EQ(store.getInt("count"), -2147483647 - 1);
    EXPECT_EQ(store.getFloat("volume"), 0.123456789f);
    EXPECT_EQ(store.getString("blob"), binary);  // byte for byte, not replaced characters
    // A key that was set and then deleted must stay gone, so the deletion has to reach the file as
    // well.
    EXPECT_FALSE(store.hasKey("gone"));
    // A key of another type reads as missing.
    EXPECT_EQ(store.getInt("name", 7), 7);
    EXPECT_EQ(store.getString("count", "d"), "d");
    EXPECT_EQ(store.getFloat("count", 2.5f), 2.5f);
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

// A single bad entry condemns the whole file: nothing is salvaged from it. Some of the cases are
// sound JSON and fail only on the shape or range of what they hold, such as 4294967296, which is 2
// to the power 32 and too big for an int.
TEST(PrefStore, UnreadableFileIsMovedAsideIntactAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
    };
    // Only the first half of this text is used, as the truncated case. The SaveData check below
    // makes sure that nothing was taken from that half.
    const std::string valid = R"({"strings":{"SaveData":"{\"UserData\":{}}"},"ints":{},"floats":{}})";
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
        {"float far beyond the float range", R"({"floats":{"a":1e300}})"},
        {"float just beyond the float range", R"({"floats":{"a":-3.5e38}})"},
    };
    // A new folder for each case keeps the count of moved-aside files at one per case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.path() + "/" + PrefStore::kFileName;
        writeFile(file, c.content);
        const std::size_t cursor = platform::log::lineCount();
        PrefStore store(dir.path());
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("SaveData"));
        EXPECT_TRUE(loggedSince(cursor, platform::log::Level::Warn, "cannot be read"));
        const auto aside = asideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(store.movedAside(), aside[0].string());
        EXPECT_EQ(readFile(aside[0].string()), c.content);
        // Writing afterwards makes a fresh file and leaves the moved-aside one alone.
        EXPECT_TRUE(store.setInt("a", 1));
        // A second store on the folder has to take the value from the file, not from the memory of
        // the first.
        EXPECT_EQ(PrefStore(dir.path()).getInt("a"), 1);
        EXPECT_EQ(readFile(aside[0].string()), c.content);
    }
}

// Takes values at the edges of what a float can hold and sends them through the file. A key that
// cannot be written is refused by all three setters, and must not spoil the file for the entries
// that were accepted.
TEST(PrefStore, EveryValueItTakesReadsBackAndWhatItCannotWriteIsRefused) {
    TempDir dir;
    // The byte 0xff occurs nowhere in valid UTF-8, so this key can never be written as text.
    const std::string badKey("k\xff", 2);
    {
        PrefStore store(dir.path());
        EXPECT_TRUE(store.setFloat("max", std::numeric_limits<float>::max()));
        EXPECT_TRUE(store.setFloat("lowest", std::numeric_limits<float>::lowest()));
        // The smallest positive float, about 1.4e-45, would read back as zero if it were rounded
        // or flushed on the way.
        EXPECT_TRUE(store.setFloat("tiny", std::numeric_limits<float>::denorm_min()));
        EXPECT_TRUE(store.setFloat("negzero", -0.0f));
        // A key outside ASCII is accepted as long as it is valid UTF-8.
        EXPECT_TRUE(store.setString("\xe6\xb8\xb8\xe6\x88\x8f", "ok"));
        const std::size_t cursor = platform::log::lineCount();
        EXPECT_FALSE(store.setString(badKey, "v"));
        EXPECT_FALSE(store.setInt(badKey, 1));
        EXPECT_FALSE(store.setFloat(badKey, 1.0f));
        EXPECT_TRUE(loggedSince(cursor, platform::log::Level::Warn, "not UTF-8"));
        EXPECT_FALSE(store.hasKey(badKey));
    }
    PrefStore store(dir.path());
    EXPECT_TRUE(store.movedAside().empty());
    EXPECT_EQ(store.getFloat("max"), std::numeric_limits<float>::max());
    EXPECT_EQ(store.getFloat("lowest"), std::numeric_limits<float>::lowest());
    EXPECT_EQ(store.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // Minus zero compares equal to zero, so only the sign bit can tell them apart. The default of
    // 1.0 is positive, so a missing key fails here too.
    EXPECT_TRUE(std::signbit(store.getFloat("negzero", 1.0f)));
    EXPECT_EQ(store.getString("\xe6\xb8\xb8\xe6\x88\x8f"), "ok");
}

// Each case puts something at the store's path that must not be read through: a fifo would block,
// the device never ends, and the last is too long by a single byte. The store must still start,
// and the thing itself must be moved out of the way.
TEST(PrefStore, StoreFileThatIsNotARegularFileOrTooLargeIsMovedAsideUnread) {
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> make;
    };
    const std::vector<Case> cases = {
        {"fifo", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"folder", [](const std::string& f) { fs::create_directory(f); }},
        {"endless device", [](const std::string& f) { fs::create_symlink("/dev/zero", f); }},
        {"one byte past the cap",
         [](const std::string& f) {
             writeFile(f, "{}");
             // Growing the file from "{}" pads it with zero bytes to one more than the cap. The
             // next test covers the cap itself, so the two together pin the limit down.
             fs::resize_file(f, PrefStore::kMaxFileBytes + 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.path() + "/" + PrefStore::kFileName;
        c.make(file);
        const std::size_t cursor = platform::log::lineCount();
        // Opened on a thread, so a start that blocks on the file fails here instead of hanging.
        auto opened = std::async(std::launch::async, [&] { return PrefStore(dir.path()).movedAside(); });
        if (opened.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            // Opening the write end releases a reader stuck in its own open of the fifo, and
            // closing it gives that reader an end of file. Without this, the get below would wait
            // forever. O_NONBLOCK makes this open fail at once if nobody is reading.
            const int unblock = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
            if (unblock >= 0) ::close(unblock);
            ADD_FAILURE() << "opening the store blocked on the file";
        }
        const std::string aside = opened.get();
        EXPECT_TRUE(loggedSince(cursor, platform::log::Level::Warn, "cannot be read"));
        EXPECT_FALSE(aside.empty());
        // symlink_status looks at the link, not at what it points to. For the device case it is
        // the link that must have moved, and /dev/zero exists either way.
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    }
}

// The cap is inclusive. JSON allows spaces after the document, so the padding changes the size and
// not the content.
TEST(PrefStore, StoreFileOfExactlyTheCapIsRead) {
    TempDir dir;
    const std::string file = dir.path() + "/" + PrefStore::kFileName;
    std::string doc = R"({"strings":{"a":"x"}})";
    doc.resize(PrefStore::kMaxFileBytes, ' ');
    writeFile(file, doc);
    PrefStore store(dir.path());
    EXPECT_TRUE(store.movedAside().empty());
    EXPECT_EQ(store.getString("a"), "x");
}

// A child process holds the folder while the parent opens a store there, and the temporary file
// must stay. Once the child has ended, the parent takes the folder and the next store removes the
// file. One pipe reports that the lock is taken, the other keeps the child alive until the parent
// closes its end.
TEST(PrefStore, TemporaryFilesAreRemovedOnlyByTheHolderOfTheFolder) {
    TempDir dir;
    const std::string tmp = dir.path() + "/" + PrefStore::kFileName + ".tmp999999";
    writeFile(tmp, "another process's write in progress");
    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    // The holder has to be another process, since a repeated acquire within one process is
    // answered with Held, as the end of this test shows.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(held[0]);
        ::close(release[1]);
        std::string error;
        const char ok = platform::FolderLock::acquire(dir.path(), error) == platform::FolderLock::Result::Held ? 1 : 0;
        (void)!::write(held[1], &ok, 1);
        char c;
        (void)!::read(release[0], &c, 1);  // until the parent closes its end
        ::_exit(0);
    }
    ::close(held[1]);
    ::close(release[0]);
    char ok = 0;
    // Waits until the child has tried for the lock, so the parent cannot get there first. If the
    // child dies before it writes, the read returns 0, because the parent has closed its own copy
    // of the write end, and the test fails instead of hanging.
    ASSERT_EQ(::read(held[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);

    std::string error;
    EXPECT_EQ(platform::FolderLock::acquire(dir.path(), error), platform::FolderLock::Result::Busy);
    const std::size_t cursor = platform::log::lineCount();
    { PrefStore store(dir.path()); }
    EXPECT_TRUE(fs::exists(tmp));
    EXPECT_TRUE(loggedSince(cursor, platform::log::Level::Warn, "in use by another process"));

    ::close(release[1]);
    int status = 0;
    // The child must have ended before the next acquire, or the parent could still find the folder
    // busy.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(held[0]);
    EXPECT_EQ(platform::FolderLock::acquire(dir.path(), error), platform::FolderLock::Result::Held);
    EXPECT_EQ(platform::FolderLock::acquire(dir.path(), error), platform::FolderLock::Result::Held);
    { PrefStore store(dir.path()); }
    EXPECT_FALSE(fs::exists(tmp));
}

TEST(PrefStore, SecondUnreadableFileDoesNotReplaceTheFirstMovedAside) {
    TempDir dir;
    const std::string file = dir.path() + "/" + PrefStore::kFileName;
    writeFile(file, "first bad");
    { PrefStore store(dir.path()); }
    writeFile(file, "second bad");
    { PrefStore store(dir.path()); }
    std::vector<std::string> contents;
    for (const auto& p : asideFiles(dir.path())) contents.push_back(readFile(p.string()));
    // The folder may be listed in either order, so the contents are sorted before they are
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad"}));
}

// The half-written file must neither replace the value in the real store file nor be kept aside as
// unreadable. It is simply removed.
TEST(PrefStore, LeftoverTemporaryFileOfAnUnfinishedWriteIsIgnored) {
    TempDir dir;
    { PrefStore(dir.path()).setString("k", "old"); }
    const std::string tmp = dir.path() + "/" + PrefStore::kFileName + ".tmp4242";
    writeFile(tmp, R"({"strings":{"k":"ne)");
    PrefStore store(dir.path());
    EXPECT_EQ(store.getString("k"), "old");
    EXPECT_FALSE(fs::exists(tmp));
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

TEST(PrefStore, FailedWriteIsReportedAndKeepsTheValueInMemory) {
    TempDir dir;
    const std::string notADir = dir.path() + "/file";
    writeFile(notADir, "x");
    // The store is given a regular file as its folder, so no store file can be created inside it.
    PrefStore store(notADir);
    const std::size_t cursor = platform::log::lineCount();
    EXPECT_FALSE(store.setString("k", "v"));
    EXPECT_TRUE(loggedSince(cursor, platform::log::Level::Error, "was not written"));
    EXPECT_EQ(store.getString("k"), "v");
    EXPECT_EQ(readFile(notADir), "x");
}

TEST(PrefStore, NonFiniteFloatIsRefusedAndTheOldValueKept) {
    TempDir dir;
    PrefStore store(dir.path());
    ASSERT_TRUE(store.setFloat("v", 1.5f));
    EXPECT_FALSE(store.setFloat("v", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(store.setFloat("v", std::numeric_limits<float>::quiet_NaN()));
    // Read through a new store, which shows that the refused values did not reach the file either.
    EXPECT_EQ(PrefStore(dir.path()).getFloat("v"), 1.5f);
}

// Prefs is shared by the whole process, so the test remembers the data folder and puts it back at
// the end.
TEST(Prefs, OpensLazilyInTheDataFolderAndReopensElsewhere) {
    TempDir home, other;
    const std::string previous = platform::Paths::dataDir();
    platform::Paths::setDataDir(home.path());
    // Drops any store left open earlier, so that the SetString below opens one in the folder just
    // set.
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
    // Opening the same folder again reads the file afresh, so DeleteAll must have been written and
    // not only applied in memory.
    platform::Prefs::open(home.path());
    EXPECT_FALSE(platform::Prefs::HasKey("where"));

    // Closed before the old folder is restored, so later users do not go on with a store in a
    // temporary one.
    platform::Prefs::close();
    platform::Paths::setDataDir(previous);
}

}  // namespace
