/*
 * Converts hue, saturation and value to red, green and blue by choosing one of six hue sectors.
 */
#include "content/models/Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gyro::content {

Rgb hsv(float h, float s, float v) {
    h = h - std::floor(h);
    const float c = v * s;
    const float x = c * (1.0f - std::abs(std::fmod(h * 6.0f, 2.0f) - 1.0f));
    const float m = v - c;
    Rgb out;
    // A tiny negative hue can round to 1.0 above; the modulo turns sector 6 back into 0.
    switch (static_cast<int>(h * 6.0f) % 6) {
        case 0: out = {c, x, 0}; break;
        case 1: out = {x, c, 0}; break;
        case 2: out = {0, c, x}; break;
        case 3: out = {0, x, c}; break;
        case 4: out = {x, 0, c}; break;
        default: out = {c, 0, x}; break;
    }
    return out + Rgb(m);
}

}  // namespace gyro::content
