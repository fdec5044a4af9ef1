#pragma once
// Blends what an animator's layers play into one set of values: the float parameters that clip
// curves drive and the local poses of the objects the clips animate. Each layer mixes its
// current state with the state a transition leads to, then lies over the layers below it by its
// weight. A state without a curve for a parameter contributes the parameter's default, and one
// without curves for an object holds that object at its rest pose. It keeps its scratch between
// frames, so a blend allocates nothing once sized.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/animator_parameters.h"
#include "platform/math/math.h"

namespace engine {

class AnimatorPoseBlender {
public:
    // The curves one state contributes: parameters by index, objects by their bound index.
    struct StateCurves {
        std::vector<std::pair<size_t, const AnimationCurve*>> parameters;
        std::vector<std::pair<size_t, const TransformCurves*>> transforms;
    };
    struct RestPose {
        Vector3 position{0.0f};
        Quaternion rotation;
        Vector3 euler{0.0f};  // the rotation as the curves' degrees
    };

    // Starts a blend of the parameters `defs` (the `driven` ones from their defaults) and of
    // objects at `rests`; both must outlive the blend.
    void Begin(const std::vector<size_t>& driven, const AnimatorParameters::ParameterDefs& defs,
               const std::vector<RestPose>& rests);
    // One layer over the blend so far: `cur` at clip time `tCur`, during a transition mixed
    // toward `next` at `tNext` by `blend`, then over the layers below by `weight`.
    void AddLayer(float weight, const StateCurves& cur, float tCur, const StateCurves* next,
                  float tNext, float blend);

    float parameter(size_t p) const { return paramAccum_[p]; }
    // Whether a layer animated object i since Begin; its blended local pose.
    bool animated(size_t i) const { return poseAnimated_[i] != 0; }
    const Vector3& position(size_t i) const { return posAccum_[i]; }
    const Quaternion& rotation(size_t i) const { return rotAccum_[i]; }

private:
    const AnimatorParameters::ParameterDefs* defs_ = nullptr;
    const std::vector<RestPose>* rests_ = nullptr;
    std::vector<float> paramAccum_, paramCur_, paramNext_;
    std::vector<uint64_t> paramStampCur_, paramStampNext_;
    std::vector<Vector3> posAccum_, posCur_, posNext_;
    std::vector<Quaternion> rotAccum_, rotCur_, rotNext_;
    std::vector<uint64_t> poseStampCur_, poseStampNext_;
    std::vector<char> poseAnimated_;
    std::vector<size_t> touched_;
    uint64_t stamp_ = 0;  // wide enough never to come round
};

}  // namespace engine
