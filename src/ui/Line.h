#pragma once
// The vertices of one line of a text's triangle list: six per character quad.

#include <cstdint>

namespace gyro {

class Line {
public:
    Line(std::int32_t startVertexIndex, std::int32_t length)
        : _startVertexIndex(startVertexIndex), _endVertexIndex(startVertexIndex + 6 * length - 1), _vertexCount(6 * length) {}

    std::int32_t StartVertexIndex() const { return _startVertexIndex; }
    std::int32_t EndVertexIndex() const { return _endVertexIndex; }
    std::int32_t VertexCount() const { return _vertexCount; }

private:
    std::int32_t _startVertexIndex;
    std::int32_t _endVertexIndex;
    std::int32_t _vertexCount;
};

}  // namespace gyro
