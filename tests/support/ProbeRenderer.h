#pragma once
// A renderer that draws nothing and records, at each draw, what a probe says about the world.

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace testing_support {

class ProbeRenderer final : public platform::Renderer {
public:
    explicit ProbeRenderer(std::function<bool()> probe) : m_probe(std::move(probe)) {}
    void render(platform::World&) override { seen.push_back(m_probe()); }
    bool screenshot(platform::World&, const std::string&) override { return false; }
    glm::ivec2 size() const override { return {16, 16}; }
    const platform::RenderStats& stats() const override { return m_stats; }
    bool drawsPixels() const override { return false; }

    std::vector<bool> seen;  // one entry per draw

private:
    std::function<bool()> m_probe;
    platform::RenderStats m_stats;
};

}  // namespace testing_support
