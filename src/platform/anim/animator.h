#pragma once
// The animator: plays a controller's state machine on its object. Every frame, in the animation
// phase, each layer advances its state by scaled time times `speed`, fires the clip events that
// play passed (once per pass, also when a frame jumps over them or loops several times), takes the
// transitions whose exit time and conditions hold, runs state behaviours, and writes the curves
// that drive parameters and child poses.
//
// The component wires three parts that need no world: the parameter store (AnimatorParameters),
// the layers' state machines (AnimatorLayerMachine) and the blend of the curves
// (AnimatorPoseBlender). It binds the controller's clips to parameters and child objects, runs
// the state behaviours the machine's hooks call for, and sends the events it collected.
//
// Play and CrossFade take effect at the next animation update, as in the usual engines: the
// state they name is entered (and its behaviours run) there, and state info reads the old state
// until then.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_layer_machine.h"
#include "platform/anim/animator_parameters.h"
#include "platform/anim/animator_pose_blender.h"
#include "platform/anim/animator_state_info.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {

class AnimationSystem;
class Transform;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Component {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }
    static constexpr float kKeepTime = AnimatorLayerMachine::kKeepTime;

    Animator();
    ~Animator() override;

    // ---- controller
    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    // Parameters that exist in both controllers (same name and type) keep their values. With the
    // same state machine underneath (an override of it, say) the layers keep their states and
    // times; otherwise every layer restarts in its default state.
    void set_runtimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);

    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void set_updateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool fireEvents() const { return fireEvents_; }
    void set_fireEvents(bool fire) { fireEvents_ = fire; }
    // When false (the default) re-enabling restarts the states and resets the parameters.
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void set_keepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // ---- parameters (by name, or by identifier from StringToHash)
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // The damped write: moves the parameter toward `value` like a critically damped spring that
    // takes about `dampTime` seconds, stepping `deltaTime`; the velocity is kept per parameter.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    // A trigger stays set until a transition that tests it fires, or until reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    // Whether a clip of the controller drives this float parameter with a curve (the curve then
    // overwrites the parameter every update).
    bool IsParameterControlledByCurve(std::string_view name) const;
    bool IsParameterControlledByCurve(int id) const;
    int parameterCount() const { return int(params_.size()); }

    // ---- layers
    int layerCount() const { return int(machine_.layerCount()); }
    std::string GetLayerName(int layer) const;
    // -1 (and a logged error) when no layer has that name.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // ---- states. A layer of -1 means the first layer that has the state.
    // With kKeepTime, a state that is already playing goes on; otherwise it starts at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blends from the current state over a duration in clip lengths of the current state; the
    // target starts at `normalizedTimeOffset` clip lengths.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    // The same in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                              int layer = -1, float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    bool HasState(int layer, int stateId) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a transition leads to; not valid outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // This animator's copy of a state behaviour of type T (the first found), or nullptr.
    template <class T>
    T* GetBehaviour() const;
    template <class T>
    std::vector<T*> GetBehaviours() const;

    // Back to the default states and parameter values.
    void Rebind();
    // Advances by `deltaTime` seconds times `speed`; the animation system calls it every frame.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    using StatePlay = AnimatorLayerMachine::StatePlay;
    using Request = AnimatorLayerMachine::Request;
    struct StateBinding {
        AnimatorPoseBlender::StateCurves curves;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    struct BoundTransform {
        std::string path;
        Ref<Transform> target;
        bool animatesPosition = false, animatesRotation = false;
    };

    // binding
    void Bind();
    void BindStateClip(size_t layer, size_t state);
    void BindTransforms();
    void BindTransformCurves(size_t layer, size_t state);
    // The bound index of the object at `path` below the animator; none when it is missing.
    std::optional<size_t> BoundTransformIndex(const std::string& path);
    void DriveParameter(size_t index);
    void ResetParameters();
    void CheckRevision();

    // parameters
    std::optional<size_t> FindParam(int hash, std::string_view name,
                                    AnimatorControllerParameterType type, const char* op) const;

    // requests and layers
    void Request_(Request r, int layer, std::string_view nameForLog, const char* op);
    int ResolveLayerFor(int stateHash, int layer, std::string_view nameForLog,
                        const char* op) const;
    // Runs a state's behaviours, which may destroy the animator: false when it is gone, and
    // then nothing of it may be touched again.
    bool RunHooks(AnimatorLayerMachine::Hook which, size_t layer, const StatePlay& play);
    // The curves of clips edited since they were bound are bound again before the blend.
    void RebindEditedClips();
    void ApplyCurves();
    void FireEvents();

    // reading
    // The layer at a caller's index, or none (and a logged error) when out of range.
    std::optional<size_t> CheckLayerIndex(int layer, const char* op) const;
    // Logs a message once for this animator (keyed by `key`).
    void ReportOnce(int64_t key, const std::string& message) const;
    void ForEachBehaviour(const std::function<void(StateMachineBehaviour&)>& f) const;

    std::shared_ptr<RuntimeAnimatorController> controller_;
    std::shared_ptr<RuntimeAnimatorController> retired_;  // kept alive while an update runs
    const AnimatorController* graph_ = nullptr;
    unsigned boundRevision_ = 0;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool fireEvents_ = true;
    bool keepStateOnDisable_ = false;
    AnimatorParameters params_;
    AnimatorLayerMachine machine_{params_};
    std::vector<size_t> drivenParams_;
    std::vector<char> curveDriven_;
    std::vector<std::vector<StateBinding>> bindings_;
    std::vector<BoundTransform> boundTransforms_;
    std::vector<AnimatorPoseBlender::RestPose> restPoses_;  // one for each bound transform
    bool transformsBound_ = false;
    const AnimatorLayerMachine::HookHandler hooks_;

    bool advancing_ = false;
    bool bindAfterAdvance_ = false;
    bool resetAfterAdvance_ = false;
    bool everEnabled_ = false;
    mutable std::vector<int64_t> reported_;
    AnimationSystem* system_ = nullptr;
    int systemIndex_ = -1;
};

template <class T>
T* Animator::GetBehaviour() const {
    T* found = nullptr;
    ForEachBehaviour([&](StateMachineBehaviour& b) {
        if (!found) found = dynamic_cast<T*>(&b);
    });
    return found;
}

template <class T>
std::vector<T*> Animator::GetBehaviours() const {
    std::vector<T*> out;
    ForEachBehaviour([&](StateMachineBehaviour& b) {
        if (T* t = dynamic_cast<T*>(&b)) out.push_back(t);
    });
    return out;
}

}  // namespace engine
