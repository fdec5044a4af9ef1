#pragma once
// An animation clip: a length, a loop flag, events at clip times, curves that drive float
// parameters of the animator, and optional local position and rotation curves for child objects.
// Clips are built in code and shared by pointer between controllers and animators.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/animation_curve.h"

namespace engine {

// What an animation event hands to the method it calls.
enum class AnimationEventArgument { None, String, Int, Float };

struct AnimationEvent {
    float time = 0.0f;         // seconds into the clip
    std::string functionName;  // a method registered on a component of the animator's object
    AnimationEventArgument argument = AnimationEventArgument::None;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0.0f;

    // The argument as the named method receives it (methods take one string).
    std::string ArgumentText() const;
};

// Curves for the local pose of one object below the animator ("" is the animator's own object).
// A missing component curve leaves that component at the object's pose when the animator bound it.
struct TransformCurves {
    std::string path;
    std::array<std::optional<AnimationCurve>, 3> position;
    std::array<std::optional<AnimationCurve>, 3> eulerAngles;  // degrees
};

class AnimationClip {
public:
    // A clip of `length` seconds. A length that is not positive is logged as an error; such a
    // clip plays as a single instant and never loops.
    static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool isLooping() const { return loop_; }
    void set_isLooping(bool loop);

    // Events are kept sorted by time. A time outside the clip is logged and clamped into it.
    AnimationClip& AddEvent(AnimationEvent event);
    AnimationClip& AddEvent(float time, std::string functionName);
    AnimationClip& AddEvent(float time, std::string functionName, int argument);
    AnimationClip& AddEvent(float time, std::string functionName, float argument);
    AnimationClip& AddEvent(float time, std::string functionName, std::string argument);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // A curve that drives the float parameter of that name while a state plays this clip.
    AnimationClip& SetParameterCurve(std::string parameter, AnimationCurve curve);
    struct ParameterCurve {
        std::string parameter;
        AnimationCurve curve;
    };
    const std::vector<ParameterCurve>& parameterCurves() const { return parameterCurves_; }

    // Local position or rotation curves (x, y, z) for the object at `path` below the animator.
    AnimationClip& SetLocalPositionCurves(const std::string& path, std::optional<AnimationCurve> x,
                                          std::optional<AnimationCurve> y,
                                          std::optional<AnimationCurve> z);
    AnimationClip& SetLocalEulerCurves(const std::string& path, std::optional<AnimationCurve> x,
                                       std::optional<AnimationCurve> y,
                                       std::optional<AnimationCurve> z);
    const std::vector<TransformCurves>& transformCurves() const { return transformCurves_; }

    // Bumped by every change, so animators that play the clip can notice.
    unsigned revision() const { return revision_; }

private:
    AnimationClip(std::string name, float length, bool loop);
    TransformCurves& CurvesFor(const std::string& path);

    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationEvent> events_;
    std::vector<ParameterCurve> parameterCurves_;
    std::vector<TransformCurves> transformCurves_;
    unsigned revision_ = 0;
};

}  // namespace engine
