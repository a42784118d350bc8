#pragma once
// What the guidance overlays share: the canvas they measure on and the hole's geometry there.

#include <array>
#include <memory>

#include <glm/glm.hpp>

namespace platform {
class Canvas;
class Image;
class Material;
}  // namespace platform

namespace gyro::guidance {

// The canvas of the scene object "Canvas"; else the overlay's own root canvas (logged once).
platform::Canvas* sceneCanvas(const platform::Image& overlay);
// A world position (screen pixels under an overlay canvas) in the canvas's local units.
glm::vec2 WorldToCanvasPos(const platform::Canvas& canvas, glm::vec3 world);
// The overlay's own material with the hole shader; a graphic still on the shared default
// material is given one first, so the hole never reaches other graphics.
std::shared_ptr<platform::Material> holeMaterial(platform::Image& overlay, const char* shader);

struct Hole {
    std::array<glm::vec2, 4> corners;  // the target's corners in canvas units: bl, tl, tr, br
    glm::vec2 center{0.0f};
};
// Nothing when the target is not laid out on a canvas.
bool measure(const platform::Canvas& canvas, const platform::Image& target, Hole& out);
// The canvas rectangle's four corners, in the same units.
std::array<glm::vec2, 4> canvasCorners(const platform::Canvas& canvas);

}  // namespace gyro::guidance
