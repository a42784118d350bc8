#pragma once
// What a renderer needs to draw with: a shader by name, a main texture, a colour and named
// float and vector parameters ("_Center", "_Slider"...). A material is shared by everything
// that draws with it; copy it to change one user only.

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/Texture.h"
#include "platform/resources/Asset.h"

namespace platform {

class Material final : public Asset {
public:
    explicit Material(std::string shader = "UI/Default") : m_shader(std::move(shader)) {}

    const std::string& shader() const { return m_shader; }
    void setShader(std::string shader) { m_shader = std::move(shader); }

    const std::shared_ptr<Texture>& mainTexture() const { return m_mainTexture; }
    void setMainTexture(std::shared_ptr<Texture> texture) { m_mainTexture = std::move(texture); }
    const Color& color() const { return m_color; }
    void setColor(const Color& c) { m_color = c; }

    // A stable number for a parameter name, the same for every material.
    static int propertyToID(const std::string& name);
    static const std::string& propertyName(int id);

    void setFloat(const std::string& name, float value) { m_floats[name] = value; }
    // An unknown id sets nothing.
    void setFloat(int id, float value) {
        if (const std::string& n = propertyName(id); !n.empty()) setFloat(n, value);
    }
    // An unset parameter reads 0, as shaders see it.
    float getFloat(const std::string& name) const;
    void setVector(const std::string& name, const glm::vec4& value) { m_vectors[name] = value; }
    glm::vec4 getVector(const std::string& name) const;
    bool hasFloat(const std::string& name) const { return m_floats.count(name) != 0; }
    bool hasVector(const std::string& name) const { return m_vectors.count(name) != 0; }

    const std::map<std::string, float>& floats() const { return m_floats; }
    const std::map<std::string, glm::vec4>& vectors() const { return m_vectors; }

private:
    std::string m_shader;
    std::shared_ptr<Texture> m_mainTexture;
    Color m_color{1.0f};
    std::map<std::string, float> m_floats;
    std::map<std::string, glm::vec4> m_vectors;
};

}  // namespace platform
