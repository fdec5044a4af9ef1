/*
 * Creates clips and edits them in place: length and loop flag, events held in time order, and
 * curves found by parameter name or object path. The AddEvent overloads that take a time and a
 * name fill in an AnimationEvent and pass it to the one that takes a whole event, so the checks
 * and the ordering sit in one place. Accepted edits bump revision_; animators keep pointers into
 * the curve vectors, and an edit can move or replace what those point to.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace engine {

std::string AnimationEvent::ArgumentText() const {
    switch (argument) {
        case AnimationEventArgument::String:
            return stringParameter;
        case AnimationEventArgument::Int:
            return std::to_string(intParameter);
        case AnimationEventArgument::Float:
            // fmt writes the shortest text that reads back as the same float, so 0.1f becomes
            // "0.1" where std::to_string would give "0.100000".
            return fmt::format("{}", floatParameter);
        case AnimationEventArgument::None:
            break;
    }
    return {};
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
    // Negating the comparison also catches NaN, for which every comparison is false; isfinite then
    // turns away infinity.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        Debug::LogErrorf(
            "AnimationClip '{}': length {} is not a positive number of seconds; the "
            "clip plays as a single instant.",
            name, length);
        // Zero length and no looping go together; set_isLooping keeps the same rule afterwards.
        length = 0.0f;
        loop = false;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AnimationClip>(new AnimationClip(std::move(name), length, loop));
}

void AnimationClip::set_isLooping(bool loop) {
    // A refused change leaves both the flag and revision_ as they were.
    if (loop && length_ <= 0.0f) {
        Debug::LogErrorf("AnimationClip '{}': a clip without length cannot loop.", name_);
        return;
    }
    loop_ = loop;
    ++revision_;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    if (event.functionName.empty()) {
        Debug::LogErrorf("AnimationClip '{}': an event needs a function name; ignored.", name_);
        return *this;
    }
    // Written as a negated range test so that NaN fails it too.
    if (!(event.time >= 0.0f && event.time <= length_)) {
        // std::clamp would pass NaN through and spoil the sort order, so NaN becomes 0. In a 2 s
        // clip, an event at 2.5 moves to 2 and one at -1 moves to 0.
        const float clamped = std::isnan(event.time) ? 0.0f : std::clamp(event.time, 0.0f, length_);
        Debug::LogErrorf(
            "AnimationClip '{}': event '{}' at {} s lies outside the clip (0 to {} s); "
            "moved to {} s.",
            name_, event.functionName, event.time, length_, clamped);
        event.time = clamped;
    }
    // Inserting after events of equal time keeps them in the order they were added: a new event at
    // 1.0 among 0.5, 1.0 and 2.0 goes to index 2.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    ++revision_;
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, int argument) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.argument = AnimationEventArgument::Int;
    e.intParameter = argument;
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, float argument) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.argument = AnimationEventArgument::Float;
    e.floatParameter = argument;
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, std::string argument) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.argument = AnimationEventArgument::String;
    e.stringParameter = std::move(argument);
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::SetParameterCurve(std::string parameter, AnimationCurve curve) {
    ++revision_;
    // At most one curve per parameter name: a second call replaces the first curve.
    for (auto& pc : parameterCurves_) {
        if (pc.parameter == parameter) {
            pc.curve = std::move(curve);
            return *this;
        }
    }
    parameterCurves_.push_back({std::move(parameter), std::move(curve)});
    return *this;
}

// Finds the entry for a path or appends an empty one. The reference holds only until the next
// append, so callers assign through it at once; that is also why the revision can be bumped here
// on their behalf.
TransformCurves& AnimationClip::CurvesFor(const std::string& path) {
    ++revision_;
    for (auto& tc : transformCurves_)
        if (tc.path == path) return tc;
    transformCurves_.push_back(TransformCurves{path, {}, {}});
    return transformCurves_.back();
}

AnimationClip& AnimationClip::SetLocalPositionCurves(const std::string& path,
                                                     std::optional<AnimationCurve> x,
                                                     std::optional<AnimationCurve> y,
                                                     std::optional<AnimationCurve> z) {
    // Replaces all three components together: one passed as nullopt drops the curve set for it
    // earlier. Rotation curves of the same path stay.
    CurvesFor(path).position = {std::move(x), std::move(y), std::move(z)};
    return *this;
}

AnimationClip& AnimationClip::SetLocalEulerCurves(const std::string& path,
                                                  std::optional<AnimationCurve> x,
                                                  std::optional<AnimationCurve> y,
                                                  std::optional<AnimationCurve> z) {
    CurvesFor(path).eulerAngles = {std::move(x), std::move(y), std::move(z)};
    return *this;
}

}  // namespace engine
