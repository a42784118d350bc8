#pragma once
// What the journeys that check the layout share: the window shapes they visit, and the
// rectangles of the driver's answers with the slack the scaled layout's rounding needs.

#include <algorithm>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace layout_checks {

constexpr double kSlack = 0.5;  // pixels: rounding of the scaled layout

// A rectangle by its corners.
struct Box {
    double x0, y0, x1, y1;
};

// The box of a rectangle as the driver answers it ({"x", "y", "width", "height"}).
inline Box box(const nlohmann::ordered_json& rect) {
    const double x = rect["x"], y = rect["y"], w = rect["width"], h = rect["height"];
    return {x, y, x + w, y + h};
}

// The two share more than the slack across and down.
inline bool overlap(const Box& a, const Box& b) {
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > kSlack && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > kSlack;
}

struct WindowSize {
    int width, height;
};
inline std::string sizeName(const WindowSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
inline void PrintTo(const WindowSize& s, std::ostream* os) { *os << sizeName(s); }

// The window shapes of the layout journeys.
inline constexpr WindowSize kWindowSizes[] = {{720, 1280}, {1080, 1920}, {1280, 720}, {1920, 1080},
                                              {1024, 768}, {480, 640},   {3840, 2160}};

}  // namespace layout_checks
