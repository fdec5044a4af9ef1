/*
 * Blends the curves of an animator's layers into float parameters and local poses. Begin loads
 * defaults and rest poses into the accumulators, then AddLayer is called once for each layer,
 * lowest first, because each call blends over the result so far. Stamps tell which scratch entries
 * the current call wrote, so the scratch needs no clearing between layers.
 */
#include "platform/anim/animator_pose_blender.h"

#include <algorithm>

namespace engine {

namespace {

Vector3 PoseComponents(const std::array<std::optional<AnimationCurve>, 3>& curves, float t,
                       const Vector3& rest) {
    // Each axis falls back alone: with rest (1, 2, 3) and only a y curve that gives 5, the result
    // is (1, 5, 3).
    Vector3 v = rest;
    for (int k = 0; k < 3; ++k)
        if (const auto& curve = curves[k]) v[k] = curve->Evaluate(t);
    return v;
}

}  // namespace

void AnimatorPoseBlender::Begin(const std::vector<size_t>& driven,
                                const AnimatorParameters::ParameterDefs& defs,
                                const std::vector<RestPose>& rests) {
    defs_ = &defs;
    rests_ = &rests;
    // The scratch only grows: animators of different sizes share one blender.
    const size_t params = defs.size();
    // The five parameter arrays are resized only here, together, so one size check covers them
    // all; the pose arrays below follow the same rule.
    if (paramAccum_.size() < params) {
        paramAccum_.resize(params, 0.0f);
        paramCur_.resize(params, 0.0f);
        paramNext_.resize(params, 0.0f);
        paramStampCur_.resize(params, 0);
        paramStampNext_.resize(params, 0);
    }
    const size_t n = rests.size();
    if (posAccum_.size() < n) {
        posAccum_.resize(n);
        posCur_.resize(n);
        posNext_.resize(n);
        rotAccum_.resize(n);
        rotCur_.resize(n);
        rotNext_.resize(n);
        poseStampCur_.resize(n, 0);
        poseStampNext_.resize(n, 0);
        poseAnimated_.resize(n, 0);
    }
    // Only driven parameters are reset, so one that a curve writes but `driven` omits would start
    // from the previous blend's value.
    for (size_t p : driven) paramAccum_[p] = defs[p].defaultFloat;
    for (size_t i = 0; i < n; ++i) {
        posAccum_[i] = rests[i].position;
        rotAccum_[i] = rests[i].rotation;
    }
    std::fill_n(poseAnimated_.begin(), n, 0);
}

void AnimatorPoseBlender::AddLayer(float weight, const StateCurves& cur, float tCur,
                                   const StateCurves* next, float tNext, float blend) {
    // One function for both parts: the blend runs for every layer of every animator each frame.
    ++stamp_;

    // Parameters: a state without the curve contributes the parameter's default.
    touched_.clear();
    for (const auto& [p, curve] : cur.parameters) {
        paramCur_[p] = curve->Evaluate(tCur);
        paramStampCur_[p] = stamp_;
        touched_.push_back(p);
    }
    if (next) {
        for (const auto& [p, curve] : next->parameters) {
            paramNext_[p] = curve->Evaluate(tNext);
            paramStampNext_[p] = stamp_;
            // A parameter in both states must be listed once, or the weight would apply twice:
            // from 0 toward 10 at weight 0.5, the result would be 7.5 instead of 5.
            if (paramStampCur_[p] != stamp_) touched_.push_back(p);
        }
    }
    for (size_t p : touched_) {
        const float def = (*defs_)[p].defaultFloat;
        const float a = paramStampCur_[p] == stamp_ ? paramCur_[p] : def;
        const float b = next && paramStampNext_[p] == stamp_ ? paramNext_[p] : def;
        const float layerValue = next ? a + (b - a) * blend : a;
        // With a = 2, b = 6 and blend 0.5 the layer value is 4; over an accumulated 0 at weight
        // 0.25 that leaves 1.
        paramAccum_[p] += (layerValue - paramAccum_[p]) * weight;
    }

    // Poses: a state without curves for an object holds it at its rest pose.
    const std::vector<RestPose>& rests = *rests_;
    touched_.clear();
    for (const auto& [i, curves] : cur.transforms) {
        posCur_[i] = PoseComponents(curves->position, tCur, rests[i].position);
        // Missing axes are filled in degrees before the conversion, so rest.euler has to describe
        // the same rotation as rest.rotation, which is used when a state has no curves for the
        // object.
        rotCur_[i] = Euler(PoseComponents(curves->eulerAngles, tCur, rests[i].euler));
        poseStampCur_[i] = stamp_;
        touched_.push_back(i);
    }
    if (next) {
        for (const auto& [i, curves] : next->transforms) {
            posNext_[i] = PoseComponents(curves->position, tNext, rests[i].position);
            rotNext_[i] = Euler(PoseComponents(curves->eulerAngles, tNext, rests[i].euler));
            poseStampNext_[i] = stamp_;
            if (poseStampCur_[i] != stamp_) touched_.push_back(i);
        }
    }
    for (size_t i : touched_) {
        const RestPose& rest = rests[i];
        const bool hasCur = poseStampCur_[i] == stamp_;
        const bool hasNext = next && poseStampNext_[i] == stamp_;
        Vector3 pos = hasCur ? posCur_[i] : rest.position;
        Quaternion rot = hasCur ? rotCur_[i] : rest.rotation;
        // The transition is mixed before the layer weight applies, so the layers below blend with
        // one finished pose.
        if (next) {
            pos = LerpUnclamped(pos, hasNext ? posNext_[i] : rest.position, blend);
            rot = Slerp(rot, hasNext ? rotNext_[i] : rest.rotation, blend);
        }
        // A layer at full weight replaces what the layers below posed.
        posAccum_[i] = weight >= 1.0f ? pos : LerpUnclamped(posAccum_[i], pos, weight);
        rotAccum_[i] = weight >= 1.0f ? rot : Slerp(rotAccum_[i], rot, weight);
        poseAnimated_[i] = 1;
    }
}

}  // namespace engine
