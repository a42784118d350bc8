/*
 * Shifts a text's characters apart by editing its built mesh. It reads the vertices as a triangle
 * stream, works out from the text's line feeds which stretch belongs to which line, and writes the
 * moved vertices back to the quads of the helper. An inactive component or an empty mesh is left
 * as it is.
 */
#include "ui/TextSpacing.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "ui/Line.h"

namespace gyro {

void TextSpacing::modifyMesh(platform::VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
    const platform::Text* text = gameObject().getComponent<platform::Text>();
    if (!text) {
        platform::log::error("Missing Text component");
        return;
    }
    std::vector<platform::UIVertex> stream;
    vh.getUIVertexStream(stream);

    // Each line but the last carries its line feed's quad.
    std::vector<std::int32_t> lengths(1, 0);
    // Counts characters without their line feeds: "ab\ncde" gives 2 and 3, and the feed is added
    // back below, making lines of 3 and 3.
    for (char32_t ch : text->characters()) {
        if (ch == U'\n')
            lengths.push_back(0);
        else
            ++lengths.back();
    }
    std::vector<Line> lines;
    // The first line counts a line feed even when it is the only line; the bounds check in the
    // loop skips indices past the stream.
    lines.emplace_back(0, lengths[0] + 1);
    for (std::size_t i = 1; i < lengths.size(); ++i)
        lines.emplace_back(lines.back().EndVertexIndex() + 1, lengths[i] + (i + 1 < lengths.size() ? 1 : 0));

    const auto size = static_cast<std::int32_t>(stream.size());
    for (const Line& line : lines) {
        // Starting six vertices in leaves the line's first character where it is.
        for (std::int32_t j = line.StartVertexIndex() + 6; j <= line.EndVertexIndex(); ++j) {
            if (j < 0 || j >= size) continue;
            platform::UIVertex& v = stream[static_cast<std::size_t>(j)];
            const std::int32_t character = (j - line.StartVertexIndex()) / 6;  // six vertices a character
            // With a spacing of 1.5, vertices 12 to 17 of a line belong to character 2 and move
            // right by 3.
            v.position.x += _textSpacing * static_cast<float>(character);
            // Back to the quad stream: triangle vertices 0, 1, 2 and 4 are quad corners 0 to 3.
            if (j % 6 <= 2) vh.setUIVertex(v, j - 2 * (j / 6));
            // For j = 16 this gives 4 * 2 + 3 = 11, the last corner of quad 2; for j = 13 the line
            // above gives 13 - 4 = 9, its corner 1. Vertices 3 and 5 of each six repeat corners
            // already written.
            if (j % 6 == 4) vh.setUIVertex(v, 4 * (j / 6) + 3);
        }
    }
}

}  // namespace gyro
