/*
 * Holds keys in time order and evaluates the curve between them as cubic Hermite segments. The
 * constructors sort once, and later edits insert or overwrite at the place a binary search finds,
 * so Evaluate can rely on the order to find its segment by binary search too. Times outside the
 * keys read the nearest end key, which also keeps the segment search within its bounds.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // Equal times would divide by zero in the slope, so the curve becomes a single key with the
    // start value.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // The inner tangents both equal the slope, which makes the Hermite segment a straight line.
    // From (0, 0) to (2, 10) the slope is 5, and at 1 s the formula gives 1.25 + 5 - 1.25 = 5.
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // The two-argument Keyframe leaves its tangents at 0, which gives the easing: from 0 to 1 over
    // one second, the value at 0.25 s is 0.15625.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

void AnimationCurve::Sort() {
    // Stable, so keys that share a time keep the order they were given in.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

size_t AnimationCurve::SegmentFor(float time) const {
    // The last key whose time is at or before `time`; callers guarantee keys_[0].time <= time <
    // keys_.back().time.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // upper_bound finds the first key later than `time`, and the one before it starts the segment.
    // With keys at 0, 1 and 2, time 1 gives index 2 - 1 = 1.
    return size_t(it - keys_.begin()) - 1;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        // The mutable flag limits the message to one per curve object, although Evaluate is const
        // and may run every frame.
        if (!warnedEmpty_) {
            warnedEmpty_ = true;
            Debug::LogError("AnimationCurve.Evaluate: the curve has no keys; it reads 0.");
        }
        return 0.0f;
    }
    // NaN would fail both end tests below and reach the segment search without meeting its
    // precondition.
    if (std::isnan(time)) return keys_.front().value;
    if (keys_.size() == 1 || time <= keys_.front().time) return keys_.front().value;
    // Past this test `time` lies strictly before the last key, so keys_[i + 1] exists.
    if (time >= keys_.back().time) return keys_.back().value;

    const size_t i = SegmentFor(time);
    const Keyframe& a = keys_[i];
    const Keyframe& b = keys_[i + 1];
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // An infinite tangent on either side of the segment makes it a step that holds the first
    // value; in the formula below it would yield infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    // Cubic Hermite on the unit interval; tangents are per second, so scale them by the span.
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Weights of the two values and two tangents. Halfway, at s = 0.5, the values weigh 0.5 each
    // and the tangents 0.125 and -0.125.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // lower_bound stops at the first key not earlier than the new one, so a key at the same time,
    // if there is one, is exactly at `it`.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return int(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe(time, value));
    if (index < 0) return index;
    const size_t i = size_t(index);
    // The new key lies strictly between its neighbours, so the division is by a positive span: a
    // key at time 1 between (0, 0) and (2, 4) gets slope 2. The neighbours keep their own
    // tangents.
    if (i > 0 && i + 1 < keys_.size()) {
        const Keyframe& prev = keys_[i - 1];
        const Keyframe& next = keys_[i + 1];
        const float slope = (next.value - prev.value) / (next.time - prev.time);
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) {
        Debug::LogErrorf("AnimationCurve.MoveKey: no key {} (the curve has {}).", index, length());
        return -1;
    }
    // Erased first, so the key's old time does not count as taken. Moving key 0 of times 0, 1, 2
    // to 1.5 leaves 1, 2 and returns index 1.
    keys_.erase(keys_.begin() + index);
    const int moved = AddKey(key);
    if (moved >= 0) return moved;
    // Another key sits at the new time: it gives way, as a move must not lose the key.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    *it = key;
    // On this path the curve ends up one key shorter, since the moved key overwrote another.
    return int(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        Debug::LogErrorf("AnimationCurve.RemoveKey: no key {} (the curve has {}).", index,
                         length());
        return;
    }
    keys_.erase(keys_.begin() + index);
}

}  // namespace engine
