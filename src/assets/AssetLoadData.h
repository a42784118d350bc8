#pragma once

#include <map>
#include <memory>
#include <string>

#include "assets/AssetType.h"
#include "platform/bundle/AssetBundle.h"

namespace Engine {

// One bundle of the manifest-driven loader, keyed by its lower-case path with ".u3d".
struct AssetLoadData {
    std::string m_strAssetPath;
    std::shared_ptr<platform::AssetBundle> m_assetBundle;  // kept for whole-bundle loads
    std::shared_ptr<platform::Asset> m_assetObject;        // the first object taken out
    AssetStatus m_loadedStatus = AssetStatus::NotReady;
    // Every object taken out, by name, so each request gets the object it named.
    std::map<std::string, std::shared_ptr<platform::Asset>> m_takenObjects;
    // The last load of this bundle failed (file missing, fetch failed, not a bundle).
    bool m_loadFailed = false;

    std::shared_ptr<platform::Asset> GetObject(const std::string& name) const {
        auto it = m_takenObjects.find(name);
        return it == m_takenObjects.end() ? nullptr : it->second;
    }

    void Dispose() {
        m_assetObject.reset();
        m_takenObjects.clear();
        m_loadedStatus = AssetStatus::NotReady;
        m_strAssetPath.clear();
    }
};

}  // namespace Engine
