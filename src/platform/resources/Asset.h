#pragma once
// Base of every loadable resource (templates, textures, sprites, meshes, clips, fonts, texts).
// Assets are shared: a loaded asset stays cached for the process.

#include <string>

namespace platform {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& assetPath() const { return m_path; }
    void setAssetPath(std::string path) { m_path = std::move(path); }

private:
    std::string m_path;
};

// Text or bytes read from a file under the resource root.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string bytes) : m_bytes(std::move(bytes)) {}
    const std::string& text() const { return m_bytes; }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

}  // namespace platform
