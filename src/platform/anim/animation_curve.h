#pragma once
// Keyframed float curves: keys with time, value and in/out tangents, evaluated as cubic Hermite
// segments and clamped to the first and last key outside them. Curves are plain values that data
// assets and clips hold by copy.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) entering and leaving the key. An infinite tangent holds the
    // previous value until the next key (a step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: starts and stops smoothly.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    // Adds a key with the given tangents and returns its index, or -1 when a key already sits at
    // that time.
    int AddKey(const Keyframe& key);
    // Adds a key with smooth tangents: the slope between its neighbours, flat at either end.
    int AddKey(float time, float value);
    // Replaces key `index` (which may move it in the order); returns its new index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    // The number of keys.
    int length() const { return int(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    const Keyframe& operator[](int index) const { return keys_[size_t(index)]; }

private:
    void Sort();
    size_t SegmentFor(float time) const;

    std::vector<Keyframe> keys_;
    mutable bool warnedEmpty_ = false;
};

}  // namespace engine
