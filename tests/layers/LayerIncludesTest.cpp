// The layer rule, kept by the build: a file of src/<layer>/ includes only its own layer and
// the layers below it. The table mirrors the libraries' DEPS in src/CMakeLists.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Direct dependencies of each layer; what a layer may include is their closure.
const std::map<std::string, std::vector<std::string>> kLayerDeps = {
    {"platform", {}},
    {"frame", {"platform"}},
    {"util", {"platform"}},
    {"progress", {"frame"}},
    {"services", {"progress", "frame"}},
    {"levels", {"progress", "frame"}},
    {"ui", {"services", "frame"}},
    {"run", {"levels", "progress", "services", "ui"}},
    {"screens", {"run", "ui", "services", "progress", "levels"}},
    {"net", {"ui", "util", "frame"}},
    {"assets", {"services", "util", "frame"}},
    {"content", {"screens", "run", "ui", "services", "levels", "progress", "frame", "platform"}},
    {"scenes", {"screens", "run", "ui", "content"}},
    {"app", {"scenes", "net", "assets"}},
};

// Collects the layer itself and everything below it, following the table with a list of layers
// still to visit. For "services" that is services, progress, frame and platform. Only newly seen
// names are queued, so shared dependencies are visited once and even a cycle would end. Each
// dependency needs a row of its own in the table, because at() throws for an unknown name.
std::set<std::string> reachable(const std::string& layer) {
    std::set<std::string> seen{layer};
    std::vector<std::string> todo{layer};
    while (!todo.empty()) {
        const std::string at = todo.back();
        todo.pop_back();
        for (const std::string& dep : kLayerDeps.at(at))
            if (seen.insert(dep).second) todo.push_back(dep);
    }
    return seen;
}

// The quoted path of an include line ("run/GameManager.h"), or empty for any other line.
std::string includedPath(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    // The preprocessor allows blanks on both sides of the '#', so they are skipped here as well.
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    at = line.find_first_not_of(" \t", at + 7);
    // Includes in angle brackets end here and are not checked against the table.
    if (at == std::string::npos || line[at] != '"') return {};
    const std::size_t end = line.find('"', at + 1);
    return end == std::string::npos ? std::string{} : line.substr(at + 1, end - at - 1);
}

// Every include of a project header that reaches above its file's layer, as
// "path:line includes \"x/y.h\"". A folder of src/ not in the table is reported too.
std::vector<std::string> violations(const fs::path& srcRoot) {
    std::vector<std::string> found;
    for (const auto& top : fs::directory_iterator(srcRoot)) {
        // Only folders directly under src/ stand for layers, so loose files beside them are passed
        // over.
        if (!top.is_directory()) continue;
        const std::string layer = top.path().filename().string();
        if (!kLayerDeps.count(layer)) {
            found.push_back("src/" + layer + ": a folder that is no layer");
            // Has to skip the folder, as reachable() would throw for a name without a row.
            continue;
        }
        const std::set<std::string> allowed = reachable(layer);
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            // Counts from 1, as editors do, and counts blank lines too, so the reported place can
            // be opened directly.
            for (int n = 1; std::getline(in, line); ++n) {
                const std::string path = includedPath(line);
                const std::string target = path.substr(0, path.find('/'));
                // A path without a slash names no layer, and a first folder outside the table is
                // somebody else's header. Neither is reported. For example, from util
                // "platform/core/World.h" passes and "screens/ShopView.h" is reported.
                if (path.find('/') != std::string::npos && kLayerDeps.count(target) && !allowed.count(target))
                    found.push_back(fs::relative(entry.path(), srcRoot.parent_path()).string() + ":" + std::to_string(n) +
                                    " includes \"" + path + "\"");
            }
        }
    }
    return found;
}

// A throwaway source tree on disk, removed when the test ends. The process id in its name keeps
// test programs running side by side apart, but two trees alive in one process would share the
// folder.
struct FixtureTree {
    fs::path root = fs::temp_directory_path() / ("gyro_layers_" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process id may have left, which would otherwise be
    // scanned too.
    FixtureTree() { fs::remove_all(root); }
    ~FixtureTree() { fs::remove_all(root); }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // violations() reads it.
        std::ofstream(root / rel) << text;
    }
};

// Scans the real src/ folder and prints each offending include on a line of its own when it fails.
TEST(LayerIncludes, TheSourceTreeKeepsTheRule) {
    const std::vector<std::string> found = violations(fs::path(GYRO_SOURCE_DIR) / "src");
    std::string all;
    for (const std::string& v : found) all += v + "\n";
    EXPECT_TRUE(found.empty()) << all;
}

TEST(LayerIncludes, AnIncludeOfAHigherLayerIsReportedWithItsPlace) {
    FixtureTree tree;
    tree.write("src/platform/core/World.h", "#pragma once\n");
    tree.write("src/util/FileOperate.cpp",
               "#include \"util/FileOperate.h\"\n#include \"platform/core/World.h\"\n\n#include \"screens/ShopView.h\"\n");
    tree.write("src/screens/ShopView.h", "#pragma once\n#include \"run/GameManager.h\"\n#include <vector>\n");
    // Written with blanks around the '#' to show that such a line is recognised too.
    tree.write("src/run/GameManager.h", "#pragma once\n  #  include \"scenes/RunScene.h\"\n");
    tree.write("src/scenes/RunScene.h", "#pragma once\n#include \"app/Driver.h\"\n");
    // The same two layers as in the file before, the other way round: app lies above scenes, so
    // this include is allowed and only the one in RunScene.h is reported.
    tree.write("src/app/Driver.h", "#pragma once\n#include \"scenes/RunScene.h\"\n");
    tree.write("src/stray/Thing.h", "#pragma once\n");

    std::vector<std::string> found = violations(tree.root / "src");
    // Directory iteration has no fixed order, so the findings are sorted before they are compared.
    std::sort(found.begin(), found.end());
    const std::vector<std::string> expected = {
        "src/run/GameManager.h:2 includes \"scenes/RunScene.h\"",
        "src/scenes/RunScene.h:2 includes \"app/Driver.h\"",
        "src/stray: a folder that is no layer",
        "src/util/FileOperate.cpp:4 includes \"screens/ShopView.h\"",
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
