#pragma once
// A control's or action's value: a single number (buttons, axes) or a 2-vector (sticks, deltas,
// 2D composites). Reading one as the other converts (a vector reads as its length).
#include <cmath>
#include <typeindex>
#include <typeinfo>

#include "platform/math/vector.h"

namespace engine {

struct InputValue {
    bool isVector = false;
    Vector2 v{0.0f};  // a number lives in v.x

    static InputValue Float(float f) { return {false, {f, 0.0f}}; }
    static InputValue Vector(Vector2 value) { return {true, value}; }

    float AsFloat() const { return isVector ? Magnitude(v) : v.x; }
    Vector2 AsVector2() const { return isVector ? v : Vector2(v.x, 0.0f); }
    float magnitude() const { return isVector ? Magnitude(v) : std::fabs(v.x); }
    std::type_index type() const { return isVector ? typeid(Vector2) : typeid(float); }
    bool operator==(const InputValue& o) const { return isVector == o.isVector && v == o.v; }
};

}  // namespace engine
