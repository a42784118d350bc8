// The tube segments: the plain one, the finish, and one template per number the level
// tables use. A family per tens digit: wide single gaps in the 10s and 20s, narrower gaps and
// more walls through the 30s and 40s, moving walls in the 50s and 60s.

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/models/ModelPaths.h"
#include "content/segments/TubeGeometry.h"
#include "content/segments/WallPattern.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactGeometry.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "run/GapInfo.h"
#include "run/Markers.h"
#include "run/ObstacleMotions.h"
#include "run/RunPaths.h"
#include "run/TunnelView.h"

namespace gyro::content {
namespace {

enum class Motion { None, Swing, Spin, SpinSlow };

struct Gap {
    float center;  // degrees, counter-clockwise from +x; 270 is straight down
    float width;
};

struct Wall {
    float z;  // along the segment, 0..20
    std::vector<Gap> gaps;
    Motion motion = Motion::None;
    bool sensor = false;  // this wall's first gap holds the segment's gap sensor
};

using Design = std::vector<Wall>;

// The radius of the ball's trigger: the run screen's default sphere (radius 0.5) on a ball
// model of radius kBallRadius built on a unit sphere.
constexpr float kBallTrigger = 0.5f * kBallRadius;

Wall wall(float z, float center, float width, bool sensor = false, Motion m = Motion::None) {
    return Wall{z, {Gap{center, width}}, m, sensor};
}

// The designs by template number. Gap centres are given relative to straight down (270).
const std::map<int, Design>& designs() {
    static const std::map<int, Design> d = [] {
        std::map<int, Design> m;
        const float down = 270.0f;
        m[10] = {wall(10, down, 120, true)};
        m[20] = {wall(10, down, 100, true)};
        m[21] = {Wall{10, {{down, 75}, {down + 180, 75}}, Motion::None, true}};
        m[22] = {wall(10, down + 45, 90, true)};
        m[23] = {Wall{10, {{down, 60}, {down + 120, 60}, {down + 240, 60}}, Motion::None, true}};
        m[24] = {wall(10, down - 45, 90, true)};
        m[25] = {wall(6, down, 90), wall(14, down, 90, true)};
        m[26] = {wall(6, down, 90), wall(14, down + 45, 90, true)};
        m[30] = {wall(5, down, 70), wall(14, down, 70, true)};
        m[31] = {wall(5, down, 70), wall(14, down + 35, 70, true)};
        m[32] = {wall(5, down, 70), wall(14, down - 35, 70, true)};
        m[33] = {wall(5, down, 65), wall(14, down + 60, 65, true)};
        m[34] = {wall(5, down, 65), wall(14, down - 60, 65, true)};
        m[35] = {wall(4, down, 65), wall(10, down + 40, 65), wall(16, down + 80, 65, true)};
        m[36] = {wall(4, down, 65), wall(10, down - 40, 65), wall(16, down - 80, 65, true)};
        m[37] = {Wall{5, {{down, 65}, {down + 180, 65}}, Motion::None, false}, wall(14, down + 90, 65, true)};
        m[40] = {wall(5, down, 58), wall(14, down + 90, 58, true)};
        m[41] = {wall(3, down, 58), wall(9, down + 50, 58), wall(15, down, 58, true)};
        m[42] = {Wall{5, {{down, 58}, {down + 120, 58}, {down + 240, 58}}, Motion::None, false}, wall(14, down + 60, 58, true)};
        m[43] = {wall(5, down, 55), wall(14, down - 120, 55, true)};
        m[44] = {wall(2, down, 55), wall(7, down + 40, 55), wall(12, down + 80, 55), wall(17, down + 120, 55, true)};
        m[50] = {wall(10, down, 90, true, Motion::Swing)};
        m[51] = {wall(10, down, 90, true, Motion::SpinSlow)};
        m[60] = {wall(5, down, 80), wall(14, down, 80, true, Motion::Spin)};
        m[61] = {wall(5, down, 80, false, Motion::Swing), wall(14, down + 90, 80, true, Motion::Swing)};
        return m;
    }();
    return d;
}

std::shared_ptr<platform::Mesh> tubeMesh() {
    static const auto mesh = std::make_shared<platform::Mesh>(platform::Mesh::tube(kTubeRadius, 0.0f, kSegmentLength, 32));
    return mesh;
}

std::shared_ptr<platform::Material> tubeMaterial() {
    static const auto mat = [] {
        auto m = std::make_shared<platform::Material>("Game/Lit");
        m->setVector("_MainTex_ST", {1.0f, 1.0f, 0.0f, 0.0f});
        // The wall is seen edge-on, its skin once along the segment (around the tube a texel
        // grows far more slowly).
        m->setFloat("_MagnifiedWithin", kTubeRadius * kSegmentLength);
        return m;
    }();
    return mat;
}

std::shared_ptr<platform::Material> obstacleMaterial() {
    // Opaque: the colour's alpha (0 while hidden) does not fade the revealed walls.
    static const auto mat = std::make_shared<platform::Material>("Game/Lit");
    return mat;
}

// The angular pieces of wall between the gaps.
WallPieces wallPieces(const std::vector<Gap>& gaps) {
    std::vector<std::pair<float, float>> key;
    key.reserve(gaps.size());
    for (const Gap& g : gaps) key.emplace_back(std::fmod(g.center + 720.0f, 360.0f), g.width);
    std::sort(key.begin(), key.end());
    WallPieces pieces;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto& [c, w] = key[i];
        const auto& [nc, nw] = key[(i + 1) % key.size()];
        const float from = c + w * 0.5f;
        float to = nc - nw * 0.5f;
        while (to <= from) to += 360.0f;
        if (to - from < 1.0f) continue;
        pieces.emplace_back(from, to);
    }
    return pieces;
}

// The wall between the gaps, as one mesh (shared by every copy of the same shape).
std::shared_ptr<platform::Mesh> wallMesh(const WallPieces& pieces) {
    static std::map<WallPieces, std::shared_ptr<platform::Mesh>> cache;
    if (auto it = cache.find(pieces); it != cache.end()) return it->second;
    auto mesh = std::make_shared<platform::Mesh>();
    for (const auto& [from, to] : pieces)
        mesh->append(
            platform::Mesh::ringSector(kWallInner, kTubeRadius, kWallDepth, from, to, static_cast<int>((to - from) / 8.0f) + 2));
    cache[pieces] = mesh;
    return mesh;
}

std::shared_ptr<const platform::CollisionMesh> collisionOf(const std::shared_ptr<platform::Mesh>& mesh) {
    static std::map<const platform::Mesh*, std::shared_ptr<const platform::CollisionMesh>> cache;
    if (auto it = cache.find(mesh.get()); it != cache.end()) return it->second;
    auto c = std::make_shared<platform::CollisionMesh>();
    for (const auto& v : mesh->vertices) c->vertices.push_back(v.position);
    c->indices = mesh->indices;
    cache[mesh.get()] = c;
    return c;
}

void addMotion(platform::GameObject& o, Motion m) {
    switch (m) {
        case Motion::None: break;
        case Motion::Swing: {
            auto* z1 = o.addComponent<Roata1AnimationZ1>();
            z1->m_duration = 0.9f;
            z1->m_Ease = platform::tween::Ease::InOutSine;
            break;
        }
        case Motion::Spin: o.addComponent<Roata1AnimationZ2>()->m_duration = 3.0f; break;
        case Motion::SpinSlow: o.addComponent<Roata1AnimationZ2>()->m_duration = 5.0f; break;
    }
}

platform::GameObject* addTube(platform::GameObject& root, TunnelView& view) {
    platform::GameObject* tube = root.createChild("Tube");
    view.m_MeshRenderer = tube->addComponent<platform::MeshRenderer>(tubeMesh(), tubeMaterial());
    // Everything a segment holds lies inside its wall: drawn after the walls and the ball, the
    // tube is shaded only where it shows.
    view.m_MeshRenderer->setSortingOrder(1);
    tube->addComponent<RoadView>();
    return tube;
}

void buildSegment(platform::GameObject& root, int number) {
    auto* view = root.addComponent<TunnelView>();
    addTube(root, *view);
    auto it = designs().find(number);
    if (it == designs().end()) return;
    platform::GameObject* group = root.createChild("m_trapObj");
    view->m_trapObj = group;
    int wallIndex = 0;
    for (const Wall& w : it->second) {
        platform::GameObject* holder = group->createChild("Wall" + std::to_string(wallIndex++));
        holder->transform().setLocalPosition({0.0f, 0.0f, w.z});
        addMotion(*holder, w.motion);
        platform::GameObject* piece = holder->createChild("Trap");
        piece->setTag("Trap");
        const WallPieces pieces = wallPieces(w.gaps);
        auto mesh = wallMesh(pieces);
        view->m_TrapMeshRenderer.emplace_back(piece->addComponent<platform::MeshRenderer>(mesh, obstacleMaterial()));
        // Shown with its wall when obstacles are to read without colour (TunnelView decides).
        platform::GameObject* outline = piece->createChild("Pattern");
        outline->addComponent<platform::MeshRenderer>(wallPatternMesh(pieces), wallPatternMaterial());
        outline->setActive(false);
        view->m_TrapPatterns.emplace_back(outline);
        auto* mc = piece->addComponent<platform::MeshCollider>();
        mc->setMesh(collisionOf(mesh));
        mc->setTrigger(true);
        piece->addComponent<TrapView>();
        auto* info = piece->addComponent<GapInfo>();
        for (const Gap& g : w.gaps) info->gaps.push_back({g.center, g.width});
        // Hidden from the copy on: a segment joins the far end of the tube a frame before its
        // start hides the walls, and would show them for that frame.
        piece->setActive(false);
        if (w.sensor && w.gaps.size() > 1) {
            // Several gaps: a sensor across the whole tube just behind the wall, which only a
            // ball that came through one of them reaches.
            platform::GameObject* sensor = holder->createChild("Point");
            sensor->setTag("Point");
            auto* box = sensor->addComponent<platform::BoxCollider>();
            box->setCenter({0.0f, 0.0f, 0.5f * kWallDepth + 2.0f * kBallTrigger + 0.3f});
            box->setSize({2.0f * kTubeRadius, 2.0f * kTubeRadius, 0.3f});
            box->setTrigger(true);
            sensor->addComponent<PointView>();
        } else if (w.sensor && !w.gaps.empty()) {
            // One gap: the sensor fills it at the ball's running radius, so narrow that a ball
            // touching it is clear of the walls: only a ball that passes through the gap scores.
            const Gap& g = w.gaps.front();
            platform::GameObject* sensor = holder->createChild("Point");
            sensor->setTag("Point");
            sensor->transform().setLocalEulerAngles({0.0f, 0.0f, g.center - 270.0f});
            // The widest turn off the gap's centre at which the ball still clears its edges.
            const float clear = glm::radians(std::min(g.width, 120.0f) * 0.5f) - std::asin(kBallTrigger / kBallOrbit);
            const float half = std::max(0.1f, kBallOrbit * std::sin(clear) - kBallTrigger - 0.05f);
            // Deep enough toward the axis to hold the ball's arc out to the sensor's sides.
            const float bottom = kBallOrbit + 0.8f;
            const float top = kBallOrbit * std::cos(clear) - 0.3f;
            auto* box = sensor->addComponent<platform::BoxCollider>();
            box->setCenter({0.0f, -0.5f * (bottom + top), 0.0f});
            box->setSize({2.0f * half, bottom - top, 0.3f});
            box->setTrigger(true);
            sensor->addComponent<PointView>();
        }
    }
}

void buildFinish(platform::GameObject& root) {
    auto* view = root.addComponent<TunnelView>();
    addTube(root, *view);
    platform::GameObject* line = root.createChild("EndLine");
    line->setTag("End");
    line->transform().setLocalPosition({0.0f, 0.0f, 10.0f});
    auto* box = line->addComponent<platform::BoxCollider>();
    box->setSize({2.0f * kTubeRadius, 2.0f * kTubeRadius, 0.5f});
    box->setTrigger(true);
    // A chequered ring marks the line.
    static const auto ringMesh =
        std::make_shared<platform::Mesh>(platform::Mesh::ringSector(kTubeRadius - 0.5f, kTubeRadius, 0.3f, 0.0f, 360.0f, 48));
    static const auto ringMat = [] {
        auto m = std::make_shared<platform::Material>("Game/Unlit");
        m->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        return m;
    }();
    line->addComponent<platform::MeshRenderer>(ringMesh, ringMat);
    platform::GameObject* ef = root.createChild("m_efObj");
    ef->transform().setLocalPosition({0.0f, 0.0f, 10.0f});
    for (int i = 0; i < 3; ++i) {
        auto* ps = ef->createChild("Confetti" + std::to_string(i))->addComponent<platform::ParticleSystem>();
        const glm::vec4 colours[3] = {{1.0f, 0.85f, 0.2f, 1.0f}, {0.3f, 0.9f, 1.0f, 1.0f}, {1.0f, 0.35f, 0.6f, 1.0f}};
        ps->startColor = colours[i];
        ps->emissionRate = 40.0f;
        ps->startSpeed = 6.0f;
        ps->startSize = 0.35f;
        ps->startLifetime = 1.6f;
        ps->gravity = 3.0f;
        ps->burstCount = 30;
    }
    ef->setActive(false);
    view->m_efObj = ef;
}

void buildGem(platform::GameObject& root) {
    static const auto mesh = std::make_shared<platform::Mesh>(platform::Mesh::sphere(0.5f, 2, 4));
    static const auto mat = [] {
        auto m = std::make_shared<platform::Material>("Game/Lit");
        m->setColor({1.0f, 0.82f, 0.15f, 1.0f});
        return m;
    }();
    platform::GameObject* gem = root.createChild("Gem");
    gem->setTag("Score");
    // Near the segment's end, where no template has a wall: a ball that reaches the gem is
    // clear of every wall, whatever turn the gem gets.
    gem->transform().setLocalPosition({0.0f, -kBallOrbit, 19.0f});
    gem->addComponent<platform::MeshRenderer>(mesh, mat);
    auto* sc = gem->addComponent<platform::SphereCollider>();
    sc->setRadius(0.6f);
    sc->setTrigger(true);
    gem->addComponent<Roata1AnimationY>()->m_duration = 1.5f;
}

const platform::ContentRegistrar segments{[] {
    platform::Resources::registerPrefab(paths::kPlainSegment, [](platform::GameObject& root) { buildSegment(root, 0); });
    platform::Resources::registerPrefab(paths::segment(-1), [](platform::GameObject& root) { buildFinish(root); });
    for (const auto& [number, _] : designs()) {
        const int n = number;
        platform::Resources::registerPrefab(paths::segment(n), [n](platform::GameObject& root) { buildSegment(root, n); });
    }
    platform::Resources::registerPrefab(paths::kCoinGem, [](platform::GameObject& root) { buildGem(root); });
}};

}  // namespace
}  // namespace gyro::content
