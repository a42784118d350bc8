/*
 * Joins three sources into one list of levels: the installed packs, the cached or fresh check
 * results, and the player's passes. open loads them and starts one checker thread for the packs
 * without a full cached result. That thread runs a child process per pack, reads its output line
 * by line into m_partial, and moves a finished pack to m_checked and the cache file. levels merges
 * all this under m_lock, play relies on it to refuse a level, and markPassed is reached through
 * the callback play hands to GameManager.
 */
#include "screens/CustomLevels.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/FileIo.h"
#include "platform/log/Log.h"
#include "run/GameManager.h"

extern char** environ;

namespace gyro {
namespace fs = std::filesystem;

namespace {

// A JSON object read from a file beside the record; a damaged one is set aside (kept as
// ".bad") and reads as empty.
nlohmann::json readJsonFile(const std::string& path) {
    // Reads at most 4 MiB (4 << 20 bytes). A missing file is normal on a first start and stays
    // silent; other read errors are logged.
    platform::FileIo::Read read = platform::FileIo::readWhole(path, 4u << 20);
    if (!read.bytes) {
        if (!read.missing) platform::log::warnf("'{}' cannot be read ({}); starting from nothing", path, read.error);
        return nlohmann::json::object();
    }
    // With exceptions turned off, bad text yields a discarded value, which is tested next.
    nlohmann::json doc = nlohmann::json::parse(*read.bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::error_code ec;
        fs::rename(path, path + ".bad", ec);
        platform::log::warnf("'{}' is damaged; it is kept as '{}.bad' and the game starts from nothing", path, path);
        return nlohmann::json::object();
    }
    return doc;
}

void writeJsonFile(const std::string& path, const nlohmann::json& doc) {
    const std::string error = platform::FileIo::writeAtomic(path, doc.dump());
    if (!error.empty()) platform::log::errorf("'{}' not written ({}); it stays as it was", path, error);
}

}  // namespace

CustomLevels::~CustomLevels() {
    // The callback set in play captures this, so it must not outlive the object.
    if (m_open && GameManager::HasInstance()) GameManager::Instance().m_onCustomPassed = nullptr;
    // The order matters: the flag keeps the checker from going on to another pack, the signal ends
    // the running child so that its pipe closes and the read loop finishes, and only then can join
    // return.
    m_stop = true;
    if (const int pid = m_childPid.load(); pid > 0) ::kill(pid, SIGTERM);
    if (m_checker.joinable()) m_checker.join();
}

std::string CustomLevels::path(const char* file) const { return (fs::path(m_dataDir) / file).string(); }

void CustomLevels::open(const std::string& dataDir, const std::string& exe) {
    if (m_open) return;
    m_open = true;
    m_dataDir = dataDir;
    m_exe = exe;
    // The list is filled before the thread starts and left alone afterwards, which lets the
    // checker hold references into it without the lock.
    m_packs = CustomPackReader::installed((fs::path(dataDir) / "packs").string());

    const nlohmann::json checked = readJsonFile(path(kCheckedFile));
    for (const auto& [checksum, list] : checked.items()) {
        if (!list.is_array()) continue;
        std::vector<std::optional<double>> seconds;
        // A null entry is kept as an empty optional rather than skipped, so positions still match
        // level indices.
        for (const auto& v : list) seconds.push_back(v.is_number() ? std::optional<double>(v.get<double>()) : std::nullopt);
        m_checked[checksum] = std::move(seconds);
    }
    const nlohmann::json passed = readJsonFile(path(kPassedFile));
    for (const auto& [checksum, list] : passed.items())
        if (list.is_array())
            for (const auto& v : list)
                if (v.is_number_integer()) m_passed[checksum].insert(v.get<std::int32_t>());

    std::vector<std::size_t> todo;
    for (std::size_t i = 0; i < m_packs.size(); ++i) {
        auto it = m_checked.find(m_packs[i].checksum);
        // A cached list of another length than the pack's level list cannot be matched level by
        // level, so the whole pack is checked again.
        if (it == m_checked.end() || it->second.size() != m_packs[i].levels.size()) {
            todo.push_back(i);
            m_toCheck += m_packs[i].levels.size();
        }
    }
    platform::log::infof("Custom packs: {} installed, {} level(s) to check", m_packs.size(), m_toCheck);
    if (!todo.empty() && !exe.empty()) m_checker = std::thread([this, todo] { checkAll(todo); });
}

void CustomLevels::checkAll(std::vector<std::size_t> todo) {
    for (std::size_t pack : todo) {
        if (m_stop) return;
        checkPack(pack);
    }
}

void CustomLevels::checkPack(std::size_t packIndex) {
    const CustomPack& pack = m_packs[packIndex];
    // A writable array, since mkdtemp replaces the X characters in place.
    char scratch[] = "/tmp/gyrotube-check-XXXXXX";
    if (!::mkdtemp(scratch)) {
        platform::log::errorf("Pack '{}' not checked: no scratch folder ({})", pack.name, std::strerror(errno));
        return;
    }
    int out[2];
    // Close-on-exec keeps the raw pipe ends out of the child; the copy made on its standard output
    // does not inherit that flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        platform::log::errorf("Pack '{}' not checked: no pipe ({})", pack.name, std::strerror(errno));
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string folder = pack.folder;
    // argv points into these strings, so they must live until posix_spawn has returned.
    std::vector<std::string> args = {m_exe, "--check-pack", folder, "--data-dir", scratch};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, m_exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        // posix_spawn returns its error code, hence rc here and not errno.
        platform::log::errorf("Pack '{}' not checked: '{}' cannot be started ({})", pack.name, m_exe, std::strerror(rc));
        return;
    }
    m_childPid = pid;
    std::vector<std::optional<double>> seconds(pack.levels.size());
    std::vector<bool> reported(pack.levels.size(), false);
    FILE* in = ::fdopen(out[0], "r");
    char line[4096];
    while (in && std::fgets(line, sizeof line, in)) {
        std::size_t n = 0;
        // Level numbers in the output start at 1. A line starting "level 3 " and holding "':
        // passable (41.5" sets seconds[2] to 41.5. Numbers out of range and repeats are skipped,
        // so no level is counted twice.
        if (std::sscanf(line, "level %zu ", &n) != 1 || n < 1 || n > pack.levels.size() || reported[n - 1]) continue;
        if (const char* at = std::strstr(line, "': passable (")) {
            seconds[n - 1] = std::strtod(at + std::strlen("': passable ("), nullptr);
        } else if (!std::strstr(line, "NOT passable")) {
            // Neither verdict is in the line, so the level stays unreported.
            continue;
        }
        reported[n - 1] = true;
        std::lock_guard guard(m_lock);
        ++m_doneChecking;
        // Lets levels show this result while the rest of the pack is still being checked.
        m_partial[pack.checksum][n - 1] = seconds[n - 1];
    }
    if (in) std::fclose(in);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::error_code ec;
    fs::remove_all(scratch, ec);
    // Exit codes 0 and 1 both count as a finished check, but only if every level was reported.
    // Death by a signal or one missing level leaves the pack out of the cache, so the next start
    // checks it again.
    const bool complete = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1) &&
                          std::all_of(reported.begin(), reported.end(), [](bool r) { return r; });
    if (!complete) {
        platform::log::errorf("Pack '{}': the check stopped early (status {}); its unchecked levels stay locked", pack.name,
                              status);
        m_childPid = 0;
        return;
    }
    {
        // Both maps change under one lock, so levels never finds the pack in neither. The block
        // must end before saveChecked, which takes the same non-recursive mutex.
        std::lock_guard guard(m_lock);
        m_checked[pack.checksum] = seconds;
        m_partial.erase(pack.checksum);
    }
    saveChecked();
    // Only now does the pack count as checked: its results are in the cache file.
    m_childPid = 0;
    platform::log::infof("Pack '{}' checked", pack.name);
}

void CustomLevels::saveChecked() {
    nlohmann::json doc = nlohmann::json::object();
    {
        // Only the copy into doc is made under the lock; the disk write comes after it, so levels
        // does not wait for the disk.
        std::lock_guard guard(m_lock);
        for (const auto& [checksum, list] : m_checked) {
            nlohmann::json arr = nlohmann::json::array();
            for (const auto& s : list) arr.push_back(s ? nlohmann::json(*s) : nlohmann::json(nullptr));
            doc[checksum] = std::move(arr);
        }
    }
    writeJsonFile(path(kCheckedFile), doc);
}

std::vector<CustomLevels::Level> CustomLevels::levels() {
    std::vector<Level> out;
    std::lock_guard guard(m_lock);
    for (std::size_t p = 0; p < m_packs.size(); ++p) {
        const CustomPack& pack = m_packs[p];
        auto checked = m_checked.find(pack.checksum);
        auto partial = m_partial.find(pack.checksum);
        auto passed = m_passed.find(pack.checksum);
        for (std::size_t i = 0; i < pack.levels.size(); ++i) {
            Level l;
            l.pack = p;
            l.index = i;
            l.name = pack.levels[i].name;
            // Two layers: an empty outer optional means no result yet (Waiting), an empty inner
            // one means checked and not passed (Unpassable), and a number means Passable with its
            // time.
            std::optional<std::optional<double>> result;
            if (checked != m_checked.end() && i < checked->second.size())
                result = checked->second[i];
            else if (partial != m_partial.end())
                if (auto it = partial->second.find(i); it != partial->second.end()) result = it->second;
            if (result) {
                l.state = *result ? State::Passable : State::Unpassable;
                l.seconds = result->value_or(0.0);
            }
            l.passed = passed != m_passed.end() && passed->second.count(static_cast<std::int32_t>(i)) > 0;
            out.push_back(std::move(l));
        }
    }
    return out;
}

std::pair<std::size_t, std::size_t> CustomLevels::progress() {
    std::lock_guard guard(m_lock);
    return {m_doneChecking, m_toCheck};
}

// Reads progress through its locked getter. If no thread was started, levels left to check do not
// count as checking.
bool CustomLevels::checking() { return m_childPid.load() > 0 || (m_checker.joinable() && progress().first < m_toCheck); }

bool CustomLevels::play(std::size_t packIndex, std::size_t index) {
    // Tested first, because the loop below would find no match for a bad index and let it through.
    if (packIndex >= m_packs.size() || index >= m_packs[packIndex].levels.size()) return false;
    const std::vector<Level> all = levels();
    for (const Level& l : all)
        if (l.pack == packIndex && l.index == index && l.state != State::Passable) {
            platform::log::warnf("Custom level '{}' is not playable: the autopilot has {} it", l.name,
                                 l.state == State::Waiting ? "not yet passed" : "not passed");
            return false;
        }
    const CustomPack& pack = m_packs[packIndex];
    CustomRun run;
    run.packName = pack.name;
    run.packChecksum = pack.checksum;
    run.index = static_cast<std::int32_t>(index);
    run.levelName = pack.levels[index].name;
    run.script = pack.levels[index].script;
    run.tokens = pack.levels[index].tokens;
    GameManager& gm = GameManager::Instance();
    // Must be in place before the run starts. It returns markPassed's answer, which is true only
    // for a first pass.
    gm.m_onCustomPassed = [this](const CustomRun& r) { return markPassed(r.packChecksum, r.index); };
    gm.initCustomGame(std::move(run));
    return true;
}

bool CustomLevels::markPassed(const std::string& checksum, std::int32_t index) {
    // A repeated pass ends here without rewriting the file.
    if (!m_passed[checksum].insert(index).second) return false;
    nlohmann::json doc = nlohmann::json::object();
    // The file is written whole from m_passed, so passes of packs no longer installed are carried
    // over.
    for (const auto& [sum, set] : m_passed) doc[sum] = nlohmann::json(std::vector<std::int32_t>(set.begin(), set.end()));
    if (!m_dataDir.empty()) writeJsonFile(path(kPassedFile), doc);
    return true;
}

}  // namespace gyro
