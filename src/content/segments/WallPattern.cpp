#include "content/segments/WallPattern.h"

#include <cmath>
#include <cstdint>
#include <map>

#include <glm/glm.hpp>

#include "content/segments/TubeGeometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace gyro::content {
namespace {

constexpr float kBand = 0.16f;         // the black edge
constexpr float kLine = 0.1f;          // the white line inside it
constexpr float kStripe = 0.13f;       // width of a stripe
constexpr float kStripeEvery = 14.0f;  // degrees between stripes
// Texel centres of the material's texture.
const glm::vec2 kBlack{0.25f, 0.5f}, kWhite{0.75f, 0.5f};

struct Builder {
    platform::Mesh mesh;

    void quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, float z, glm::vec2 uv) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const glm::vec2 p : {a, b, c, d}) mesh.vertices.push_back({{p.x, p.y, z}, {0.0f, 0.0f, -1.0f}, uv});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The ring between r0 and r1 from a0 to a1 degrees.
    void arc(float r0, float r1, float a0, float a1, float z, glm::vec2 uv) {
        const int steps = static_cast<int>((a1 - a0) / 6.0f) + 1;
        for (int i = 0; i < steps; ++i) {
            const float t0 = glm::radians(a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps));
            const float t1 = glm::radians(a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps));
            const glm::vec2 d0(std::cos(t0), std::sin(t0)), d1(std::cos(t1), std::sin(t1));
            quad(d0 * r0, d1 * r0, d1 * r1, d0 * r1, z, uv);
        }
    }
    // A strip `width` wide beside the ray at `a` degrees, from r0 to r1, starting `from` off
    // the ray on the side `side` (+1: toward larger angles).
    void strip(float r0, float r1, float a, float from, float width, float side, float z, glm::vec2 uv) {
        const float t = glm::radians(a);
        const glm::vec2 d(std::cos(t), std::sin(t)), n = side * glm::vec2(-std::sin(t), std::cos(t));
        quad(d * r0 + n * from, d * r1 + n * from, d * r1 + n * (from + width), d * r0 + n * (from + width), z, uv);
    }
};

platform::Mesh build(const WallPieces& pieces) {
    Builder b;
    // The black lies nearest, over the white where the two cross at the corners.
    const float face = -0.5f * kWallDepth;
    const float black = face - 0.02f, white = face - 0.01f;
    const float r0 = kWallInner, r1 = kTubeRadius;
    for (const auto& [from, to] : pieces) {
        b.arc(r1 - kBand, r1, from, to, black, kBlack);
        b.arc(r0, r0 + kBand, from, to, black, kBlack);
        b.strip(r0, r1, from, 0.0f, kBand, 1.0f, black, kBlack);
        b.strip(r0, r1, to, 0.0f, kBand, -1.0f, black, kBlack);
        b.arc(r1 - kBand - kLine, r1 - kBand, from, to, white, kWhite);
        b.arc(r0 + kBand, r0 + kBand + kLine, from, to, white, kWhite);
        b.strip(r0 + kBand, r1 - kBand, from, kBand, kLine, 1.0f, white, kWhite);
        b.strip(r0 + kBand, r1 - kBand, to, kBand, kLine, -1.0f, white, kWhite);
        // Stripes between the lines, clear of the piece's ends.
        const float inset = glm::degrees((kBand + kLine + kStripe) / r0);
        for (float a = from + inset; a < to - inset; a += kStripeEvery)
            b.strip(r0 + kBand + kLine, r1 - kBand - kLine, a, -0.5f * kStripe, kStripe, 1.0f, black, kBlack);
    }
    return std::move(b.mesh);
}

}  // namespace

std::shared_ptr<platform::Mesh> wallPatternMesh(const WallPieces& pieces) {
    static std::map<WallPieces, std::shared_ptr<platform::Mesh>> cache;
    if (auto it = cache.find(pieces); it != cache.end()) return it->second;
    return cache[pieces] = std::make_shared<platform::Mesh>(build(pieces));
}

std::shared_ptr<platform::Material> wallPatternMaterial() {
    static const auto mat = [] {
        auto m = std::make_shared<platform::Material>("Game/Unlit");
        m->setMainTexture(std::make_shared<platform::Texture>(
            2, 1, std::vector<platform::Texture::Rgba8>{{0, 0, 0, 255}, {255, 255, 255, 255}}));
        return m;
    }();
    return mat;
}

}  // namespace gyro::content
