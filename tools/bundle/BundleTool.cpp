/*
 * Turns a folder's bundles.json into bundle files and, when one is named, a manifest bundle.
 * runBundleTool parses the arguments into options and hands them to buildBundles, which writes and
 * optionally encodes one bundle at a time while collecting dependencies, and writes the manifest
 * last from that collection. Errors end the run at once with status 1, and bundles written before
 * that stay on disk.
 */
#include "BundleTool.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "assets/AssetSettings.h"
#include "assets/SystemManager.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/AssetBundleManifest.h"
#include "platform/core/FileIo.h"

namespace gyro::tools {
namespace {

namespace fs = std::filesystem;

// Always returns 1, so a caller can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "gyrotube-bundle: %s\n", message.c_str());
    return 1;
}

// Names come from the build file; none may point outside its folder.
bool safeRelative(const std::string& name) {
    // The check goes part by part and does not resolve the path: "a/../b" is refused although it
    // would stay inside, while "a..b" is an ordinary name and passes.
    if (name.empty() || fs::path(name).is_absolute()) return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

// On failure out keeps its old value.
bool readFile(const fs::path& path, std::string& out) {
    platform::FileIo::Read file = platform::FileIo::readWhole(path.string());
    if (!file.bytes) return false;
    out = std::move(*file.bytes);
    return true;
}

}  // namespace

int buildBundles(const BundleToolOptions& o) {
    if (o.input.empty() || o.output.empty()) return fail("both --in and --out are needed");
    if (!o.settings.empty() && !Engine::AssetSettings::use(o.settings)) return fail("cannot read settings " + o.settings);
    if (o.encrypt && o.settings.empty())
        return fail(
            "--encrypt needs the asset settings: name them with --settings FILE (the form is in "
            "tools/bundle/asset_settings.example.json)");
    std::string text;
    const fs::path buildFile = fs::path(o.input) / "bundles.json";
    if (!readFile(buildFile, text)) return fail("cannot read " + buildFile.string());
    // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
    // gets the same message as a wrong layout.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array())
        return fail(buildFile.string() + " must be an object with a \"bundles\" array");

    std::map<std::string, std::vector<std::string>> deps;
    int written = 0;
    for (const auto& b : doc["bundles"]) {
        // value() falls back to the default only when the key is absent. An entry of the wrong
        // type throws, and buildBundles does not catch it: runBundleTool does, and any other
        // caller must.
        const std::string name = b.value("name", "");
        if (!safeRelative(name)) return fail("bundle name '" + name + "' must be a relative path inside the output");
        platform::BundleWriter writer;
        for (const auto& a : b.value("assets", nlohmann::json::array())) {
            std::string assetName = a.value("name", "");
            // For such an asset the path text itself is stored as the content. No file is read,
            // and the full path serves as the name when none is given.
            if (a.contains("path")) {
                if (assetName.empty()) assetName = a["path"].get<std::string>();
                writer.add(assetName, a.value("kind", "resource"), a["path"].get<std::string>());
                continue;
            }
            const std::string file = a.value("file", "");
            if (!safeRelative(file)) return fail("asset file '" + file + "' of " + name + " must be inside the input");
            std::string bytes;
            if (!readFile(fs::path(o.input) / file, bytes)) return fail("cannot read " + file + " for " + name);
            // The default name drops folder and extension: "csv/Sound.csv" becomes "Sound".
            if (assetName.empty()) assetName = fs::path(file).stem().string();
            writer.add(assetName, a.value("kind", "text"), std::move(bytes));
        }
        writer.setMain(b.value("main", ""));
        // Indexing creates the entry even when there are no dependencies, so the manifest data
        // covers every bundle. A name listed twice adds to the same list, and its later bundle is
        // written to the same target.
        auto& list = deps[name];
        for (const auto& d : b.value("dependencies", nlohmann::json::array())) list.push_back(d.get<std::string>());
        const std::string target = (fs::path(o.output) / name).string();
        if (!writer.writeFile(target)) return fail("cannot write " + target);
        // Encodes in place, with the same path as source and target, so the plain file must be
        // written first. A negative result means failure.
        if (o.encrypt && Engine::SystemManager::EncryptBundleFile(target, target, false) < 0)
            return fail("cannot encode " + target);
        ++written;
    }
    const std::string manifestName = doc.value("manifest", "");
    // Comes after the loop because deps is complete only then. Without a name no manifest is
    // written, and the count printed below leaves the manifest out.
    if (!manifestName.empty()) {
        if (!safeRelative(manifestName)) return fail("manifest name '" + manifestName + "' must be a relative path");
        platform::BundleWriter writer;
        writer.add("AssetBundleManifest", "manifest", platform::AssetBundleManifest(deps).serialize());
        writer.setMain("AssetBundleManifest");
        const std::string target = (fs::path(o.output) / manifestName).string();
        if (!writer.writeFile(target)) return fail("cannot write " + target);
    }
    std::printf("gyrotube-bundle: %d bundles written to %s%s\n", written, o.output.c_str(), o.encrypt ? " (encoded)" : "");
    return 0;
}

int runBundleTool(const std::vector<std::string>& args) {
    BundleToolOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. It returns false when the option comes last. The value is not
        // examined: "--in --out" sets the input to "--out".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        if (a == "--in" || a == "-i") {
            if (!value(o.input)) return fail("--in needs a folder");
        } else if (a == "--out" || a == "-o") {
            if (!value(o.output)) return fail("--out needs a folder");
        } else if (a == "--settings") {
            if (!value(o.settings)) return fail("--settings needs a file");
        } else if (a == "--encrypt") {
            o.encrypt = true;
        } else if (a == "--help" || a == "-h") {
            // Help ends the run as soon as it is met, with status 0, whatever the other options
            // say.
            std::printf(
                "usage: gyrotube-bundle --in FOLDER --out FOLDER [--encrypt] [--settings FILE]\n"
                "FOLDER/bundles.json lists the bundles, their assets and dependencies.\n");
            return 0;
        } else {
            return fail("unknown argument '" + a + "' (try --help)");
        }
    }
    // Catches what the JSON library throws for values of the wrong type, such as a number as a
    // bundle name, and turns it into status 1.
    try {
        return buildBundles(o);
    } catch (const std::exception& e) {
        return fail(std::string("malformed build file: ") + e.what());
    }
}

}  // namespace gyro::tools
