// The bundle and manifest readers on outside bytes: refused or read, never past the end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/AssetBundleManifest.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::log::setConsole(false);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto bundle = platform::AssetBundle::loadFromMemory(bytes, "fuzz")) {
        // Names the bundle itself lists are fed back as lookup keys, and so are the bundle names
        // of any manifest found among its assets.
        for (const auto& name : bundle->allAssetNames()) {
            auto asset = bundle->loadAsset(name);
            if (auto manifest = std::dynamic_pointer_cast<platform::AssetBundleManifest>(asset))
                for (const auto& b : manifest->getAllAssetBundles()) (void)manifest->getAllDependencies(b);
        }
        (void)bundle->mainAsset();
        // Comes last, after every read from the bundle.
        bundle->unload(true);
    }
    // The same bytes also go straight to the manifest parser, so it is exercised even when they
    // form no bundle.
    if (auto manifest = platform::AssetBundleManifest::parse(bytes))
        for (const auto& b : manifest->getAllAssetBundles()) (void)manifest->getAllDependencies(b);
    return 0;
}
