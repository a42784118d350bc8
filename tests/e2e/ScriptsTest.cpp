// The README's two scripts, run in a copy of their folder with cmake, ctest and the game
// replaced by stand-ins that write down how they were called: play.sh builds the game alone,
// both cap the build's parallel jobs at the machine's cores, test.sh leaves its extra builds
// out on a small machine unless asked, and play.sh without a display lets the autopilot play
// in a throwaway data folder, never in the player's own; screenshots.sh, against a stand-in
// driver, takes the fail panel's picture only once the panel is shown, however long the crash
// takes, and stops with a message when it never comes.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/Process.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runProcess;
using testing_support::TempDir;

void writeScript(const fs::path& p, const std::string& body) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "#!/bin/sh\n" << body;
    ::chmod(p.c_str(), 0755);
}

std::vector<std::string> readLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// A copy of the scripts in `root` with stand-ins; every stand-in appends a line to calls.log.
class ScriptTree {
public:
    ScriptTree() {
        const fs::path src = fs::path(GYRO_SOURCE_DIR) / "scripts";
        fs::create_directories(root() / "scripts");
        for (const char* s : {"play.sh", "test.sh", "screenshots.sh"}) fs::copy_file(src / s, root() / "scripts" / s);
        writeScript(root() / "scripts/setup.sh", "exit 0\n");
        writeScript(bin() / "cmake", "echo \"cmake $*\" >> \"$CALLS\"\n");
        writeScript(bin() / "ctest", "echo \"ctest $*\" >> \"$CALLS\"\n");
        // The game writes a save into the folder it is given, as the real one would.
        writeScript(root() / "build/release/gyrotube",
                    "echo \"game $*\" >> \"$CALLS\"\n"
                    "while [ $# -gt 0 ]; do\n"
                    "  if [ \"$1\" = --data-dir ]; then echo \"data $2\" >> \"$CALLS\"; echo '{}' > \"$2/prefs.json\"; fi\n"
                    "  shift\n"
                    "done\n"
                    "exit 3\n");
    }

    fs::path root() const { return m_dir.path(); }
    fs::path bin() const { return root() / "bin"; }
    fs::path home() const { return root() / "home"; }
    fs::path tmp() const { return root() / "tmp"; }

    // Runs a script with no display, the stand-ins first on the path; `env` adds NAME=value pairs.
    int run(const std::string& script, const std::vector<std::string>& extra, const std::vector<std::string>& env = {}) {
        fs::create_directories(home());
        fs::create_directories(tmp());
        std::vector<std::string> args = {"-u",
                                         "DISPLAY",
                                         "-u",
                                         "WAYLAND_DISPLAY",
                                         "PATH=" + bin().string() + ":/usr/bin:/bin",
                                         "CALLS=" + (root() / "calls.log").string(),
                                         "HOME=" + home().string(),
                                         "XDG_DATA_HOME=" + (home() / "data").string(),
                                         "TMPDIR=" + tmp().string()};
        args.insert(args.end(), env.begin(), env.end());
        args.insert(args.end(), {"bash", (root() / "scripts" / script).string()});
        args.insert(args.end(), extra.begin(), extra.end());
        const auto result = runProcess("/usr/bin/env", args, "", 60);
        m_out = result.out + result.err;
        return result.exitCode;
    }
    std::vector<std::string> calls() const { return readLines(root() / "calls.log"); }
    const std::string& output() const { return m_out; }

private:
    TempDir m_dir;
    std::string m_out;
};

// The N of "-j N" in a call, or 0 when the call has none.
int jobsOf(const std::string& call) {
    std::istringstream in(call);
    std::string word;
    while (in >> word)
        if (word == "-j" && in >> word) return std::stoi(word);
    return 0;
}

TEST(Scripts, BuildsCapTheirJobsAtTheCoresAndPlayBuildsTheGameAlone) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    struct Case {
        const char* script;
        std::vector<std::string> capped;  // the beginnings of the calls that must carry -j
    };
    for (const Case& c : {Case{"play.sh", {"cmake --build"}}, Case{"test.sh", {"cmake --build", "ctest"}}}) {
        SCOPED_TRACE(c.script);
        ScriptTree tree;
        tree.run(c.script, {});
        const auto calls = tree.calls();
        for (const std::string& start : c.capped) {
            bool seen = false;
            for (const std::string& call : calls) {
                if (!call.starts_with(start)) continue;
                seen = true;
                const int jobs = jobsOf(call);
                EXPECT_GE(jobs, 1) << call;
                EXPECT_LE(jobs, cores) << call;
                if (std::string(c.script) == "play.sh") {
                    EXPECT_NE(call.find("--target gyrotube"), std::string::npos) << call;
                }
            }
            EXPECT_TRUE(seen) << start << " never called:\n" << tree.output();
        }
    }
}

TEST(Scripts, TestLeavesTheTsanAndUnityBuildsOutBelowFourCoresUnlessAsked) {
    struct Case {
        int cores;
        std::vector<std::string> env;
        bool tsan, unity;
    };
    for (const Case& c : {Case{2, {}, false, false}, Case{3, {}, false, false}, Case{4, {}, true, true}, Case{16, {}, true, true},
                          Case{2, {"GYRO_TSAN_TESTS=1"}, true, false}, Case{2, {"GYRO_UNITY_CHECK=1"}, false, true}}) {
        SCOPED_TRACE(std::to_string(c.cores) + " cores" + (c.env.empty() ? "" : ", " + c.env[0]));
        ScriptTree tree;
        writeScript(tree.bin() / "nproc", "echo " + std::to_string(c.cores) + "\n");
        EXPECT_EQ(tree.run("test.sh", {}, c.env), 0) << tree.output();
        std::string calls;
        for (const std::string& call : tree.calls()) calls += call + "\n";
        EXPECT_NE(calls.find("ctest --preset dev -j " + std::to_string(c.cores)), std::string::npos) << calls;
        EXPECT_EQ(calls.find("--preset tsan") != std::string::npos, c.tsan) << calls;
        EXPECT_EQ(calls.find("--build --preset unity") != std::string::npos, c.unity) << calls;
    }
}

TEST(Scripts, PlayWithoutADisplayDemosInAThrowawayFolder) {
    ScriptTree tree;
    EXPECT_EQ(tree.run("play.sh", {"--runs", "2"}), 3) << "the game's exit status comes back:\n" << tree.output();
    std::string game, data;
    for (const std::string& call : tree.calls()) {
        if (call.starts_with("game ")) game = call;
        if (call.starts_with("data ")) data = call.substr(5);
    }
    EXPECT_NE(game.find("--headless --autoplay"), std::string::npos) << game;
    EXPECT_NE(game.find("--runs 2"), std::string::npos) << game;
    ASSERT_FALSE(data.empty()) << "no data folder given: the game would use the player's own\n" << tree.output();
    EXPECT_TRUE(data.starts_with(tree.tmp().string())) << data;
    EXPECT_FALSE(fs::exists(data)) << "the throwaway folder is removed afterwards";
    EXPECT_FALSE(fs::exists(tree.home() / "data" / "gyrotube")) << "the player's data folder is not touched";

    // A folder the caller names is the one used, and kept.
    ScriptTree own;
    const fs::path chosen = own.root() / "chosen";
    fs::create_directories(chosen);
    own.run("play.sh", {"--data-dir", chosen.string()});
    EXPECT_TRUE(fs::exists(chosen / "prefs.json")) << own.output();
}

// A stand-in for the game's driver: one answer a line. Once the autopilot is off, the fail panel
// shows after $CRASH_TENTHS tenths of a second of game time (never when empty); R on it starts a
// new run, where P shows the pause panel at the next advance. Each screenshot is written down
// with what was shown then. It ends without an answer at a line holding $DIE_ON, as a crash would.
const char* kDriverStandIn = R"(
t=0; off=0; fail=0; retried=0; pause=0; asked=0
while IFS= read -r line; do
  [ -n "$DIE_ON" ] && case $line in *"$DIE_ON"*) exit 9 ;; esac
  value=true
  case $line in
    *'"autopilot","on":false'*) off=1 ;;
    *'"cmd":"advance"'*)
      [ $asked = 1 ] && pause=1
      case $line in *'"seconds":'*)
        s=${line#*'"seconds":'}; s=${s%%[,\}]*}
        case $s in *.*) w=${s%%.*}; f=${s#*.}; f=${f%"${f#?}"} ;; *) w=$s; f=0 ;; esac
        [ $off = 1 ] && [ $retried = 0 ] && t=$((t + ${w:-0} * 10 + f)) ;;
      esac
      [ -n "$CRASH_TENTHS" ] && [ $off = 1 ] && [ $retried = 0 ] && [ $t -ge "$CRASH_TENTHS" ] && fail=1 ;;
    *'"key":"r","action":"down"'*) [ $fail = 1 ] && { fail=0; retried=1; } ;;
    *'"key":"p","action":"down"'*) [ $retried = 1 ] && asked=1 ;;
    *'"path":"m_faileView"'*) [ $fail = 1 ] || value=false ;;
    *'"path":"m_pauseView"'*) [ $pause = 1 ] || value=false ;;
    *'"cmd":"screenshot"'*) f=${line#*'"file":"'}; echo "shot ${f%%'"'*} fail=$fail pause=$pause" >> "$CALLS" ;;
  esac
  echo "{\"ok\":true,\"value\":$value}"
  case $line in *'"cmd":"quit"'*) exit 0 ;; esac
done
)";

TEST(Scripts, ScreenshotsWaitForTheFailPanelAndStopWhenItNeverComes) {
    struct Case {
        const char* crashTenths;  // game time from the autopilot's hand-back to the crash; "" never
        const char* dieOn;        // the game ends at the line holding this; "" not
        const char* error;        // what the script says when it stops; null when it ends well
    };
    const Case cases[] = {
        {"95", "", nullptr},  // past the fixed 8 s the script once waited
        {"3", "", nullptr},
        {"", "", "m_faileView was not shown within 120 s"},
        {"95", "activeInHierarchy", "(the game has gone)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("crash after ") + (*c.crashTenths ? c.crashTenths : "never") + " tenths, dying on '" + c.dieOn +
                     "'");
        ScriptTree tree;
        writeScript(tree.root() / "build/release/gyrotube", kDriverStandIn);
        const int code =
            tree.run("screenshots.sh", {}, {std::string("CRASH_TENTHS=") + c.crashTenths, std::string("DIE_ON=") + c.dieOn});
        std::string fail, pause;
        for (const std::string& call : tree.calls()) {
            if (call.starts_with("shot docs/screenshots/fail.png")) fail = call;
            if (call.starts_with("shot docs/screenshots/pause.png")) pause = call;
        }
        if (!c.error) {
            EXPECT_EQ(code, 0) << tree.output();
            EXPECT_TRUE(fail.ends_with("fail=1 pause=0")) << "the fail picture: " << fail;
            EXPECT_TRUE(pause.ends_with("fail=0 pause=1")) << "the pause picture: " << pause;
        } else {
            EXPECT_NE(code, 0) << tree.output();
            EXPECT_NE(tree.output().find(c.error), std::string::npos) << tree.output();
            EXPECT_EQ(fail, "") << "no picture of a panel that is not there";
        }
    }
}

}  // namespace
