/*
 * Stores a minimum corner and a size, and derives edges, centre and the hit tests from them on
 * each call, so a negative width or height is kept as given and makes Contains false everywhere.
 */
#pragma once
#include "platform/math/vector.h"

namespace engine {

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Min edge inclusive, max edge exclusive.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Strict on both sides, so rectangles that only share an edge do not overlap: x 0 to 10
    // against x 10 to 20 fails on 10 < 10.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
