#pragma once
// Builds the bundles a folder describes, and their manifest.
//
// The folder holds bundles.json:
//   { "manifest": "AssetbundlesWindow",
//     "bundles": [ { "name": "textdata/csv.u3d", "main": "Sound",
//                    "assets": [ { "name": "Sound", "file": "csv/Sound.csv" },
//                                { "name": "Hero", "kind": "resource", "path": "Prefab/Hero" } ],
//                    "dependencies": [ "shared/base.u3d" ] } ] }
// An asset with "file" takes that file's bytes (kind "text" unless given); one with "path"
// names a resource of the game. The manifest bundle (when named) holds the asset
// "AssetBundleManifest" with every bundle's dependencies; it is never encoded.

#include <string>
#include <vector>

namespace gyro::tools {

struct BundleToolOptions {
    std::string input;
    std::string output;
    bool encrypt = false;
    std::string settings;  // empty: the usual lookup
};

// 0 on success; 1 (with a message on standard error) otherwise.
int buildBundles(const BundleToolOptions& options);
int runBundleTool(const std::vector<std::string>& args);

}  // namespace gyro::tools
