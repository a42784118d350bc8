/*
 * Gives asset tests a disposable content tree, the bundle tool as a child process, and a local
 * file server that records its requests. The fixture points the global application folders into
 * its temporary directory and restores them at the end. Server threads and the test thread share
 * the request records, so they are read and written under one mutex.
 */
#include "assets/AssetFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/AssetSettings.h"
#include "platform/core/AppFolders.h"

namespace asset_tests {

// Makes missing parent folders first; an existing file is replaced whole.
void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

testing_support::ProcessResult runBundleTool(const std::string& source, const std::string& out, bool encrypt) {
    std::vector<std::string> args{"--in", source, "--out", out, "--settings", GYRO_ASSET_SETTINGS_FILE};
    if (encrypt) args.push_back("--encrypt");
    return testing_support::runProcess(GYRO_BUNDLE_EXE, args, "", 30);
}

LoopbackServer::LoopbackServer(std::string root) : m_root(std::move(root)) {
    m_server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        {
            // The lock covers only the records, not the file read. Requests are noted before the
            // lookup, so those answered with 404 count as well.
            std::lock_guard lock(m_lock);
            ++m_hits[req.path];
            m_order.push_back(req.path);
        }
        const std::string file = m_root + req.path;
        std::error_code ec;
        if (req.path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file, ec)) {
            res.status = 404;
            return;
        }
        res.set_content(readFile(file), "application/octet-stream");
    });
    // One request per connection, so stopping never waits on an idle keep-alive.
    m_server.set_keep_alive_max_count(1);
    // Started last, once the handler and limits are in place; base() needs the port this returns.
    m_port = m_loop.start(m_server);
}

// Stops serving while the members used by the handler still exist.
LoopbackServer::~LoopbackServer() { m_loop.stop(); }

// Paths carry their leading slash, as in "/a.bin"; one never requested gives 0.
int LoopbackServer::hits(const std::string& path) const {
    std::lock_guard lock(m_lock);
    auto it = m_hits.find(path);
    return it == m_hits.end() ? 0 : it->second;
}

std::vector<std::string> LoopbackServer::order() const {
    std::lock_guard lock(m_lock);
    return m_order;
}

int LoopbackServer::totalHits() const {
    std::lock_guard lock(m_lock);
    int n = 0;
    for (const auto& [_, c] : m_hits) n += c;
    return n;
}

// The folders derive from m_tmp, a member already built when this body runs.
AssetFixture::AssetFixture() {
    platform::AppFolders::setStreamingAssetsPath(streaming());
    platform::AppFolders::setPersistentDataPath(persistent());
    std::filesystem::create_directories(streaming());
    std::filesystem::create_directories(persistent());
    Engine::AssetSettings::use(GYRO_ASSET_SETTINGS_FILE);
}

// The folder paths are process-wide, so they must not leak into the next test.
AssetFixture::~AssetFixture() { platform::AppFolders::reset(); }

// The condition is tested first, so one that already holds runs no frame. The deadline is checked
// only between frames, so a long frame can overrun it.
bool AssetFixture::framesUntil(const std::function<bool()>& pred, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        frames(1);
        // A short pause yields the core to the server and fetch threads.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace asset_tests
