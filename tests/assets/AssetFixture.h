#pragma once
// Shared pieces of the asset tests: a temporary content tree, bundles built by the real
// gyrotube-bundle tool, a loopback HTTP server, and frames run until something happens.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/LoopbackHttp.h"
#include "support/Process.h"
#include "support/TestWorld.h"

namespace asset_tests {

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// Runs gyrotube-bundle over `source` (which must hold bundles.json) into `out`.
testing_support::ProcessResult runBundleTool(const std::string& source, const std::string& out, bool encrypt);

// Serves a folder over HTTP on 127.0.0.1 and counts requests per path.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string root);
    ~LoopbackServer();
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    int hits(const std::string& path) const;
    int totalHits() const;
    // Paths in the order they were asked for.
    std::vector<std::string> order() const;

private:
    std::string m_root;
    httplib::Server m_server;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::map<std::string, int> m_hits;
    std::vector<std::string> m_order;
    testing_support::LoopbackHttpThread m_loop;
};

class AssetFixture : public testing_support::TestWorld {
protected:
    AssetFixture();
    ~AssetFixture() override;

    // Runs frames until pred() holds or `seconds` of real time pass; returns pred(). Generous:
    // on a loaded machine the loopback server's threads and the fetches wait for a core.
    bool framesUntil(const std::function<bool()>& pred, double seconds = 30.0);

    std::string root() const { return m_tmp.path(); }
    std::string streaming() const { return m_tmp.path() + "/streaming"; }
    std::string persistent() const { return m_tmp.path() + "/persistent"; }

private:
    testing_support::TempDir m_tmp;
};

}  // namespace asset_tests
