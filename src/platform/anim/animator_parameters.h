#pragma once
// An animator's parameter store: one value for each parameter of its controller, the damped
// float write, and triggers that stay set until a transition consumes them. It needs no world
// and no object, so its rules are tested on their own.
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/math/mathf.h"

namespace engine {

class AnimatorParameters {
public:
    using ParameterDefs = std::deque<AnimatorControllerParameter>;
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float velocity = 0.0f;  // of the damped write
    };

    // Values for `defs`; a parameter that `previous` (described by `previousDefs`) also has, with
    // the same name and type, keeps its value, the others start at their defaults.
    void Bind(const ParameterDefs& defs, const ParameterDefs& previousDefs,
              const AnimatorParameters& previous);
    // Every value back to its default.
    void Reset(const ParameterDefs& defs);
    void Clear() { values_.clear(); }

    size_t size() const { return values_.size(); }
    bool contains(int index) const { return index >= 0 && size_t(index) < values_.size(); }
    const Value& operator[](size_t index) const { return values_[index]; }
    Value& operator[](size_t index) { return values_[index]; }

    // A plain write: the damping starts again from rest.
    void SetFloat(size_t index, float value) {
        values_[index].f = value;
        values_[index].velocity = 0.0f;
    }
    // Moves the float toward `target` like a critically damped spring taking about `dampTime`
    // seconds, stepping `deltaTime`; a damp time of zero (or not a number) writes at once.
    void SetFloatDamped(size_t index, float target, float dampTime, float deltaTime) {
        if (!(dampTime > 0.0f)) return SetFloat(index, target);
        Value& v = values_[index];
        v.f = Mathf::SmoothDamp(v.f, target, v.velocity, dampTime, std::max(0.0f, deltaTime));
    }
    // The float at `index`, or `fallback` when there is no such parameter (-1: none named).
    float FloatOr(int index, float fallback) const {
        return contains(index) ? values_[size_t(index)].f : fallback;
    }

    // Whether `index` of type `asked` may be read or written as `actual` (a trigger reads as a
    // bool).
    static constexpr bool Accepts(AnimatorControllerParameterType actual,
                                  AnimatorControllerParameterType asked) {
        return actual == asked || (asked == AnimatorControllerParameterType::Bool &&
                                   actual == AnimatorControllerParameterType::Trigger);
    }

private:
    std::vector<Value> values_;
};

}  // namespace engine
