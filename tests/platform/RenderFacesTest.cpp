// Which meshes are closed (and so drawn without their back faces), and that drawing them so
// changes no pixel: seen plainly, mirrored, and turned.

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {
namespace render_faces {

using Hull = platform::Mesh::Hull;

// Swapping two corners of a triangle reverses its winding and leaves its place and shape alone.
// The mesh is taken by value, so the caller's copy stays whole.
platform::Mesh flippedTriangle(platform::Mesh m, std::size_t triangle) {
    std::swap(m.indices[triangle * 3 + 1], m.indices[triangle * 3 + 2]);
    return m;
}

// Only the three indices go. The vertices stay, so the remaining indices still point where they
// did.
platform::Mesh withoutTriangle(platform::Mesh m, std::size_t triangle) {
    m.indices.erase(m.indices.begin() + static_cast<std::ptrdiff_t>(triangle * 3),
                    m.indices.begin() + static_cast<std::ptrdiff_t>(triangle * 3 + 3));
    return m;
}

// A placement that mirrors also reverses the winding of what it places, which is how the mirrored
// box below comes to be clockwise.
platform::Mesh joined(const platform::Mesh& a, const platform::Mesh& b, const glm::mat4& placeB) {
    platform::Mesh m = a;
    m.append(b, placeB);
    return m;
}

// The same triangles wound the other way round.
platform::Mesh insideOut(platform::Mesh m) {
    // Comparing t + 2 with the size copes with an empty mesh and leaves an incomplete last
    // triangle alone. Subtracting from the unsigned size would wrap around at zero.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) std::swap(m.indices[t + 1], m.indices[t + 2]);
    return m;
}

// The answer decides which faces may be left out, so it has to hold for the mesh as a whole. Two
// closed boxes wound opposite ways count as open, because no single choice of side suits both.
TEST(MeshHull, ClosedSurfacesWoundOneWayAreTold) {
    const platform::Mesh box = platform::Mesh::box({1.0f, 2.0f, 3.0f});
    const glm::mat4 aside = glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f});
    struct Case {
        const char* name;
        platform::Mesh mesh;
        Hull hull;
    };
    const Case cases[] = {
        {"a box", box, Hull::OutwardCounterClockwise},
        {"a sphere (its poles and seam carry their own vertices)", platform::Mesh::sphere(1.0f, 12, 16),
         Hull::OutwardCounterClockwise},
        {"a wall across the tube (its steps meet by position)", platform::Mesh::ringSector(3.0f, 4.5f, 0.6f, 12.0f, 291.0f, 36),
         Hull::OutwardCounterClockwise},
        {"two boxes", joined(box, box, aside), Hull::OutwardCounterClockwise},
        {"a box wound inwards", insideOut(box), Hull::OutwardClockwise},
        {"a mirrored box", joined(platform::Mesh{}, box, glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f})),
         Hull::OutwardClockwise},
        {"a box and a box wound inwards", joined(box, insideOut(box), aside), Hull::Open},
        {"a box with one face turned", flippedTriangle(box, 3), Hull::Open},
        {"a box with a hole", withoutTriangle(box, 5), Hull::Open},
        {"a tube, open at both ends", platform::Mesh::tube(4.5f, 0.0f, 20.0f, 32), Hull::Open},
        {"a card", platform::Mesh::quad(1.0f), Hull::Open},
        {"a card with a face either side",
         joined(platform::Mesh::quad(1.0f), insideOut(platform::Mesh::quad(1.0f)), glm::mat4(1.0f)), Hull::Open},
        {"nothing", platform::Mesh{}, Hull::Open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh.hull(), c.hull);
    }
}

TEST(MeshHull, IndicesPastTheVerticesAreOpen) {
    platform::Mesh box = platform::Mesh::box({1.0f, 1.0f, 1.0f});
    // The vertex count is the first index out of range, since the last valid one is a step lower.
    box.indices[4] = static_cast<std::uint32_t>(box.vertices.size());
    EXPECT_EQ(box.hull(), Hull::Open);
}

constexpr int kWidth = 320, kHeight = 480;

class RenderFaces : public render_tests::OffscreenRenderTest<kWidth, kHeight> {};

// Draws the same shapes twice, first closed and then opened by a stray triangle, and compares the
// two frames. Only the first may skip back faces, so a wrongly chosen side would show as missing
// or inner surfaces.
TEST_F(RenderFaces, ClosedMeshesDrawnWithoutTheirBackFacesGiveTheSamePixels) {
    struct Case {
        const char* name;
        glm::vec3 scale;
        glm::vec3 turnDegrees;
    };
    // A negative scale on one axis turns the winding round as seen on screen, while on two axes
    // the effects cancel. The cases cover both, with and without a turn.
    const Case cases[] = {
        {"as built", {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
        {"mirrored", {-1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
        {"turned and mirrored twice", {-1.0f, -1.0f, 1.0f}, {30.0f, 140.0f, 10.0f}},
        {"turned", {1.0f, 1.0f, 1.0f}, {200.0f, 35.0f, 80.0f}},
    };
    // A stray triangle far out of view opens a mesh, so it is drawn from both sides.
    auto opened = [](platform::Mesh m) {
        // Taken before the new vertices are added, so base to base + 2 name exactly those three.
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (glm::vec3 p : {glm::vec3(500, 0, 0), glm::vec3(501, 0, 0), glm::vec3(500, 1, 0)}) m.vertices.push_back({p});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        return m;
    };
    const platform::Mesh shapes[] = {platform::Mesh::sphere(1.2f, 10, 14),
                                     platform::Mesh::ringSector(1.0f, 2.0f, 0.8f, 20.0f, 250.0f, 12),
                                     platform::Mesh::box({1.5f, 0.8f, 1.1f})};
    platform::GameObject* cam = world.createObject("Main Camera");
    cam->addComponent<platform::Camera>()->backgroundColor = {0.1f, 0.1f, 0.2f, 1.0f};
    cam->transform().setLocalPosition({0.0f, 0.0f, -9.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<glm::u8vec4> frames[2];
        for (int open = 0; open < 2; ++open) {
            std::vector<platform::GameObject*> made;
            for (std::size_t i = 0; i < std::size(shapes); ++i) {
                platform::GameObject* o = world.createObject("Shape");
                // The three shapes stand side by side, at x = -2.5, 0 and 2.5 and y = -0.5, 0 and
                // 0.5.
                o->transform().setLocalPosition(
                    {-2.5f + 2.5f * static_cast<float>(i), 0.5f * static_cast<float>(i) - 0.5f, 0.0f});
                o->transform().setLocalEulerAngles(c.turnDegrees);
                o->transform().setLocalScale(c.scale);
                auto mat = std::make_shared<platform::Material>("Game/Lit");
                mat->setColor({0.3f + 0.3f * static_cast<float>(i), 0.8f, 0.5f, 1.0f});
                o->addComponent<platform::MeshRenderer>(std::make_shared<platform::Mesh>(open ? opened(shapes[i]) : shapes[i]),
                                                        mat);
                made.push_back(o);
            }
            world.step(0.0f);
            s_renderer->render(world);
            // Shows that the two frames were really drawn in different ways: three one-sided draws
            // for the closed shapes, none for the opened ones. Without this check, equal frames
            // would prove nothing.
            EXPECT_EQ(s_renderer->stats().oneSidedDraws, open ? 0 : 3);
            frames[open] = frame();
            for (platform::GameObject* o : made) world.destroy(o);
            world.step(0.0f);
        }
        // A pixel whose centre lies exactly on an outline edge goes to the back face by the
        // rasteriser's rule for ties; a few such pixels may differ, a wrong side would be thousands.
        const std::size_t differing = render_tests::countDiffering(frames[0], frames[1]);
        // The first pixel, in the bottom left corner, stands for the background, so the shapes
        // must not reach it.
        const auto background = static_cast<std::size_t>(std::count(frames[1].begin(), frames[1].end(), frames[1][0]));
        EXPECT_LE(differing, 4u);
        // Two empty frames would also match. Of the 320 x 480 = 153600 pixels, fewer than 138240
        // may be background, so the shapes have to cover more than a tenth of the view.
        EXPECT_LT(background, frames[1].size() * 9 / 10) << "the shapes are not in view";
    }
}

}  // namespace render_faces
}  // namespace
