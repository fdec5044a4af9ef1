#pragma once
// Animator controllers: state machine assets built in code and shared by pointer. A controller has
// parameters (float, int, bool, trigger) and layers; each layer has states that play clips, and
// transitions between them (from one state or from any state) with an exit time, parameter
// conditions and a duration. States may carry behaviours whose hooks run on entry, update and exit.
//
//   auto arms = AnimatorController::Create("Arms");
//   arms->AddParameter("Reloading", AnimatorControllerParameterType::Bool);
//   const int actions = arms->AddLayer("Layer Actions");
//   arms->AddState(actions, "Default");
//   arms->AddState(actions, "Reload", reloadClip).AddTransition("Default").WithExitTime(1.0f);
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_hash.h"
#include "platform/anim/state_machine_behaviour.h"

namespace engine {

class AnimatorController;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
const char* ToString(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or trigger; Greater / Less a float or int; Equals / NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

class AnimatorStateTransition {
public:
    // Exit time in clip lengths of the source state. Below 1 the transition is checked each time
    // play passes that point of a loop; from 1 on, once, when play passes it.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Duration in seconds, or in clip lengths of the source state when not fixed.
    bool hasFixedDuration = true;
    float duration = 0.0f;
    // Where the destination starts, in its clip lengths.
    float offset = 0.0f;
    // For transitions from any state: whether it may restart the state it would leave.
    bool canTransitionToSelf = true;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string parameter,
                                          float threshold = 0.0f);
    AnimatorStateTransition& WithExitTime(float normalizedExitTime);
    AnimatorStateTransition& WithDuration(float seconds);
    AnimatorStateTransition& WithNormalizedDuration(float clipLengths);
    AnimatorStateTransition& WithOffset(float normalizedOffset);

    const std::string& destinationStateName() const { return destinationName_; }
    const std::vector<AnimatorCondition>& conditions() const { return conditions_; }

    // Filled in when the controller is prepared: the destination state's index in its layer and
    // each condition's parameter index (-1 when missing, which disables the transition).
    int destinationIndex() const { return destination_; }
    const std::vector<int>& conditionParameters() const { return conditionParameters_; }
    bool usable() const { return usable_; }

private:
    friend class AnimatorController;
    friend class AnimatorState;
    AnimatorStateTransition(AnimatorController& owner, std::string destination)
        : owner_(&owner), destinationName_(std::move(destination)) {}

    AnimatorController* owner_;
    std::string destinationName_;
    std::vector<AnimatorCondition> conditions_;
    mutable int destination_ = -1;
    mutable std::vector<int> conditionParameters_;
    mutable bool usable_ = false;
};

class AnimatorState {
public:
    const std::string& name() const { return name_; }
    int nameHash() const { return nameHash_; }
    int fullPathHash() const { return fullPathHash_; }

    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed; }

    const std::shared_ptr<AnimationClip>& motion() const { return motion_; }
    void set_motion(std::shared_ptr<AnimationClip> clip);
    // A float parameter that multiplies the state's speed ("" for none).
    const std::string& speedParameter() const { return speedParameter_; }
    void set_speedParameter(std::string parameter);
    int speedParameterIndex() const { return speedParameterIndex_; }

    AnimatorStateTransition& AddTransition(std::string destinationState);
    const std::vector<std::unique_ptr<AnimatorStateTransition>>& transitions() const {
        return transitions_;
    }

    // Adds a behaviour prototype, configured through the returned reference; every animator gets
    // its own copy when it binds the controller.
    template <class T, class... Args>
    requires std::derived_from<T, StateMachineBehaviour> T& AddBehaviour(Args&&... args);

    struct BehaviourPrototype {
        std::unique_ptr<StateMachineBehaviour> prototype;
        std::unique_ptr<StateMachineBehaviour> (*clone)(const StateMachineBehaviour&);
    };
    const std::vector<BehaviourPrototype>& behaviours() const { return behaviours_; }

private:
    friend class AnimatorController;
    AnimatorState(AnimatorController& owner, std::string name, std::shared_ptr<AnimationClip> clip)
        : name_(std::move(name)),
          nameHash_(AnimatorStringToHash(name_)),
          owner_(&owner),
          motion_(std::move(clip)) {}
    void Touch();

    std::string name_;
    int nameHash_;
    std::string tag_;
    float speed_ = 1.0f;
    int fullPathHash_ = 0;
    AnimatorController* owner_;
    std::shared_ptr<AnimationClip> motion_;
    std::string speedParameter_;
    mutable int speedParameterIndex_ = -1;
    std::vector<std::unique_ptr<AnimatorStateTransition>> transitions_;
    std::vector<BehaviourPrototype> behaviours_;
};

struct AnimatorControllerLayer {
    std::string name;
    int nameHash = 0;
    float defaultWeight = 1.0f;  // the first layer always plays at weight 1
    std::vector<std::unique_ptr<AnimatorState>> states;
    int defaultState = 0;  // the first state added, unless set
    std::vector<std::unique_ptr<AnimatorStateTransition>> anyStateTransitions;
};

// What an animator plays: a controller, or a set of replacement clips over one.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;

    const std::string& name() const { return name_; }
    // The state machine played.
    virtual const AnimatorController* graph() const = 0;
    // The clip a state plays in place of `original` (the original itself unless replaced).
    virtual std::shared_ptr<AnimationClip> ResolveClip(
        const std::shared_ptr<AnimationClip>& original) const = 0;
    // Changes whenever the content changes (a base's included), so animators can rebind.
    virtual unsigned revision() const = 0;

    // Every clip the states play, replacements applied, each once.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

protected:
    explicit RuntimeAnimatorController(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

class AnimatorController final : public RuntimeAnimatorController {
public:
    explicit AnimatorController(std::string name) : RuntimeAnimatorController(std::move(name)) {}
    static std::shared_ptr<AnimatorController> Create(std::string name) {
        return std::make_shared<AnimatorController>(std::move(name));
    }

    const AnimatorController* graph() const override { return this; }
    std::shared_ptr<AnimationClip> ResolveClip(
        const std::shared_ptr<AnimationClip>& original) const override {
        return original;
    }
    unsigned revision() const override { return revision_; }

    // ---- building
    // A parameter with its type's default (0, false); set defaults through the reference.
    AnimatorControllerParameter& AddParameter(std::string name,
                                              AnimatorControllerParameterType type);
    // Returns the new layer's index.
    int AddLayer(std::string name, float defaultWeight = 1.0f);
    AnimatorState& AddState(int layer, std::string name,
                            std::shared_ptr<AnimationClip> clip = nullptr);
    void SetDefaultState(int layer, std::string_view stateName);
    AnimatorStateTransition& AddAnyStateTransition(int layer, std::string destinationState);

    // ---- reading
    const std::deque<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    int FindParameter(int nameHash) const;
    // By short name hash or "<layer>.<state>" hash; -1 when the layer has no such state.
    int FindState(int layer, int stateHash) const;
    int FindLayer(std::string_view name) const;

    // Resolves names (destinations, condition and speed parameters) after a change, logging what
    // does not resolve. Animators call it; cheap when nothing changed.
    void Prepare() const;

private:
    friend class AnimatorState;
    friend class AnimatorStateTransition;
    void Touch() { ++revision_; }
    // The layer's slot, or nullopt (logged) when there is no such layer.
    std::optional<size_t> CheckLayer(int layer, const char* what) const;
    // The layer's slot, or that of a new layer of its own when there is none, so that building
    // goes on and nothing plays the parts added by mistake.
    size_t LayerOrStandIn(int layer, const char* what);
    int FindStateIn(const AnimatorControllerLayer& layer, int stateHash) const;
    void PrepareTransition(const AnimatorControllerLayer& layer, const AnimatorStateTransition& t,
                           std::string_view from) const;

    std::deque<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    unsigned revision_ = 1;
    mutable unsigned preparedRevision_ = 0;
    mutable std::unordered_map<int, size_t> parameterIndex_;
};

template <class T, class... Args>
requires std::derived_from<T, StateMachineBehaviour> T& AnimatorState::AddBehaviour(
    Args&&... args) {
    static_assert(std::is_copy_constructible_v<T>,
                  "state behaviours are copied for each animator, so they must be copyable");
    auto proto = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *proto;
    behaviours_.push_back(
        {std::move(proto),
         [](const StateMachineBehaviour& p) -> std::unique_ptr<StateMachineBehaviour> {
             return std::make_unique<T>(static_cast<const T&>(p));
         }});
    Touch();
    return ref;
}

}  // namespace engine
