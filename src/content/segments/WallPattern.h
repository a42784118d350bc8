#pragma once
// The outline and stripes drawn on an obstacle wall's face for players who tell the walls
// from the gaps by shape rather than colour.

#include <memory>
#include <utility>
#include <vector>

namespace platform {
class Material;
class Mesh;
}  // namespace platform

namespace gyro::content {

// The pieces of one wall: angular ranges in degrees (from < to) between its gaps.
using WallPieces = std::vector<std::pair<float, float>>;

// A black band round every piece with a white line inside it, and black stripes across the
// piece: whatever the obstacle colour and the skin, one of the two tones stands out, so every
// gap's edges read. Flat, just in front of the face the ball meets. Shared per shape.
std::shared_ptr<platform::Mesh> wallPatternMesh(const WallPieces& pieces);
// Unlit; its texture's two texels give the two tones, so one draw covers a wall.
std::shared_ptr<platform::Material> wallPatternMaterial();

}  // namespace gyro::content
