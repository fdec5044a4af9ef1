/*
 * Builds a state machine out of layers, states, transitions and parameters, then turns the names
 * that link them into indices. The building calls store destinations and parameters as plain
 * names, so a transition may name a state that is added later, and calls such as AddState bump the
 * controller's shared revision counter through Touch. Prepare compares that counter with the
 * revision it last resolved and, when they differ, rebuilds the parameter index and then the
 * transitions and speed parameters that depend on it. Bad names and indices are logged rather than
 * thrown: a transition that does not resolve is marked unusable and the rest of the graph stays
 * playable.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

const char* ToString(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the four enumerators, so that log messages still get a
    // printable string.
    return "?";
}

// ---------------------------------------------------------------- transitions

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode,
                                                               std::string parameter,
                                                               float threshold) {
    // Nothing is checked here: the name and mode are matched against the parameters in Prepare, so
    // a condition may be added before its parameter.
    conditions_.push_back({mode, std::move(parameter), threshold});
    // Makes the next Prepare rebuild conditionParameters_, which has to match conditions_ entry
    // for entry.
    owner_->Touch();
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WithExitTime(float normalizedExitTime) {
    hasExitTime = true;
    exitTime = normalizedExitTime;
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WithDuration(float seconds) {
    hasFixedDuration = true;
    duration = seconds;
    return *this;
}

// Writes the same duration field as WithDuration and differs only in the flag, so the last of the
// two calls decides the unit. A value of 0.25 on a 2 second source clip blends for 0.5 seconds.
AnimatorStateTransition& AnimatorStateTransition::WithNormalizedDuration(float clipLengths) {
    hasFixedDuration = false;
    duration = clipLengths;
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WithOffset(float normalizedOffset) {
    offset = normalizedOffset;
    return *this;
}

// ---------------------------------------------------------------- states

void AnimatorState::Touch() {
    owner_->Touch();
}

void AnimatorState::set_motion(std::shared_ptr<AnimationClip> clip) {
    motion_ = std::move(clip);
    // Animators hold the clips they bound, and the changed revision tells them to bind again.
    Touch();
}

void AnimatorState::set_speedParameter(std::string parameter) {
    speedParameter_ = std::move(parameter);
    Touch();
}

AnimatorStateTransition& AnimatorState::AddTransition(std::string destinationState) {
    // Uses plain new because the constructor is private and std::make_unique could not reach it.
    // Each transition has its own heap block, so the returned reference stays valid while the
    // vector grows.
    transitions_.emplace_back(new AnimatorStateTransition(*owner_, std::move(destinationState)));
    Touch();
    return *transitions_.back();
}

// ---------------------------------------------------------------- runtime controller

std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    const AnimatorController* g = graph();
    if (!g) return out;
    for (const auto& layer : g->layers()) {
        for (const auto& state : layer.states) {
            auto clip = ResolveClip(state->motion());
            // Compares clips after replacement, so two originals replaced by the same clip give
            // one entry. States without a clip are skipped, and the order is that of first use.
            if (clip && std::find(out.begin(), out.end(), clip) == out.end()) out.push_back(clip);
        }
    }
    return out;
}

// ---------------------------------------------------------------- building

AnimatorControllerParameter& AnimatorController::AddParameter(
    std::string name, AnimatorControllerParameterType type) {
    // Parameters are identified by hash, and the loop below keeps each hash unique. It is taken
    // now because name is moved from further down.
    const int hash = AnimatorStringToHash(name);
    for (auto& p : parameters_) {
        if (p.nameHash == hash) {
            Debug::LogErrorf("AnimatorController '{}': parameter '{}' exists already; kept as {}.",
                             this->name(), name, ToString(p.type));
            // The caller gets the existing parameter, whose type may differ from the one asked
            // for: adding a float "Speed" and then an int "Speed" leaves a float.
            return p;
        }
    }
    // parameters_ is a deque, so references handed out earlier survive this append.
    AnimatorControllerParameter& p = parameters_.emplace_back();
    p.name = std::move(name);
    p.nameHash = hash;
    p.type = type;
    Touch();
    return p;
}

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
    // A repeated name is only reported. The second layer is added all the same and stays reachable
    // through the returned index.
    if (FindLayer(name) >= 0) {
        Debug::LogErrorf(
            "AnimatorController '{}': a second layer is named '{}'; lookups by name "
            "find the first.",
            this->name(), name);
    }
    // Growing this vector can move the layers, so a layer reference must not be held across
    // AddLayer. States and transitions sit behind unique_ptr and keep their addresses.
    AnimatorControllerLayer& layer = layers_.emplace_back();
    layer.nameHash = AnimatorStringToHash(name);
    layer.name = std::move(name);
    layer.defaultWeight = defaultWeight;
    Touch();
    return int(layers_.size()) - 1;
}

std::optional<size_t> AnimatorController::CheckLayer(int layer, const char* what) const {
    // The sign is tested before the cast, since -1 as a size_t would become a huge index.
    if (layer >= 0 && layer < int(layers_.size())) return static_cast<size_t>(layer);
    Debug::LogErrorf("AnimatorController '{}'.{}: no layer {} (it has {}).", name(), what, layer,
                     layers_.size());
    return std::nullopt;
}

size_t AnimatorController::LayerOrStandIn(int layer, const char* what) {
    if (const auto l = CheckLayer(layer, what)) return *l;
    // With two layers, a request for layer 5 logs an error, appends a third layer and returns slot
    // 2. A further bad index appends another one, and AddLayer then reports the repeated name as
    // well.
    AddLayer("(missing layer)", 0.0f);
    return layers_.size() - 1;
}

AnimatorState& AnimatorController::AddState(int layer, std::string name,
                                            std::shared_ptr<AnimationClip> clip) {
    // The slot is found before the reference is taken, because LayerOrStandIn may append to
    // layers_ and move its contents.
    AnimatorControllerLayer& l = layers_[LayerOrStandIn(layer, "AddState")];
    const int hash = AnimatorStringToHash(name);
    if (FindStateIn(l, hash) >= 0) {
        Debug::LogErrorf(
            "AnimatorController '{}': layer '{}' has a second state '{}'; lookups by "
            "name find the first.",
            this->name(), l.name, name);
    }
    // The name is copied, not moved, because the full path below still needs it: "Reload" in layer
    // "Layer Actions" is also hashed as "Layer Actions.Reload", and lookups accept either form.
    auto* state = new AnimatorState(*this, name, std::move(clip));
    state->fullPathHash_ = AnimatorStringToHash(l.name + "." + name);
    l.states.emplace_back(state);
    Touch();
    return *state;
}

void AnimatorController::SetDefaultState(int layer, std::string_view stateName) {
    const auto l = CheckLayer(layer, "SetDefaultState");
    if (!l) return;
    AnimatorControllerLayer& target = layers_[*l];
    // The default is stored as an index, so the state has to be added before this call. An unknown
    // name leaves the earlier default in place.
    const int index = FindStateIn(target, AnimatorStringToHash(stateName));
    if (index < 0) {
        Debug::LogErrorf("AnimatorController '{}'.SetDefaultState: layer '{}' has no state '{}'.",
                         name(), target.name, stateName);
        return;
    }
    target.defaultState = index;
    Touch();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(int layer,
                                                                   std::string destinationState) {
    // These transitions belong to the layer, and Prepare looks for their destination in that layer
    // alone.
    auto& list = layers_[LayerOrStandIn(layer, "AddAnyStateTransition")].anyStateTransitions;
    list.emplace_back(new AnimatorStateTransition(*this, std::move(destinationState)));
    Touch();
    return *list.back();
}

// ---------------------------------------------------------------- reading

int AnimatorController::FindParameter(int nameHash) const {
    // The index is out of date after a change until Prepare has run, so the lookup refreshes it
    // first. As a side effect this can log names that do not resolve.
    Prepare();
    auto it = parameterIndex_.find(nameHash);
    return it == parameterIndex_.end() ? -1 : int(it->second);
}

int AnimatorController::FindState(int layer, int stateHash) const {
    // An index out of range counts as not found and is not logged, unlike in the building calls.
    if (layer < 0 || layer >= int(layers_.size())) return -1;
    return FindStateIn(layers_[static_cast<size_t>(layer)], stateHash);
}

// Scans states in the order they were added and returns the first that matches on either hash. It
// reads the states directly and must not call Prepare, which itself comes through here to resolve
// destinations.
int AnimatorController::FindStateIn(const AnimatorControllerLayer& layer, int stateHash) const {
    const auto& states = layer.states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i]->nameHash() == stateHash || states[i]->fullPathHash() == stateHash)
            return int(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    const int hash = AnimatorStringToHash(name);
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].nameHash == hash) return int(i);
    return -1;
}

// ---------------------------------------------------------------- preparing

namespace {

bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorControllerParameterType;
    switch (mode) {
        case M::If:
        case M::IfNot:
            return type == T::Bool || type == T::Trigger;
        case M::Greater:
        case M::Less:
            return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEqual:
            return type == T::Int;
    }
    // A mode outside the enumerators counts as a misfit, which disables the transition.
    return false;
}

}  // namespace

void AnimatorController::PrepareTransition(const AnimatorControllerLayer& layer,
                                           const AnimatorStateTransition& t,
                                           std::string_view from) const {
    // Starts out usable, and the checks below can only clear the flag. They do not stop at the
    // first problem, so one pass can report several.
    t.usable_ = true;
    t.destination_ = FindStateIn(layer, AnimatorStringToHash(t.destinationName_));
    if (t.destination_ < 0) {
        Debug::LogErrorf(
            "AnimatorController '{}': the transition from '{}' leads to '{}', which "
            "layer '{}' does not have; it never fires.",
            name(), from, t.destinationName_, layer.name);
        t.usable_ = false;
    }
    t.conditionParameters_.clear();
    for (const AnimatorCondition& c : t.conditions_) {
        auto it = parameterIndex_.find(AnimatorStringToHash(c.parameter));
        if (it == parameterIndex_.end()) {
            // The placeholder keeps this list in step with conditions_. It is no valid index,
            // which is why usable_ is cleared along with it.
            t.conditionParameters_.push_back(-1);
            Debug::LogErrorf(
                "AnimatorController '{}': the transition from '{}' to '{}' tests "
                "parameter '{}', which does not exist; it never fires.",
                name(), from, t.destinationName_, c.parameter);
            t.usable_ = false;
            continue;
        }
        t.conditionParameters_.push_back(int(it->second));
        const AnimatorControllerParameterType type = parameters_[it->second].type;
        if (!ModeFits(c.mode, type)) {
            Debug::LogErrorf(
                "AnimatorController '{}': the transition from '{}' to '{}' cannot test "
                "the {} parameter '{}' that way; it never fires.",
                name(), from, t.destinationName_, ToString(type), c.parameter);
            t.usable_ = false;
        }
    }
    // Such a transition would have nothing to wait for and would otherwise pass at the first
    // check.
    if (!t.hasExitTime && t.conditions_.empty()) {
        Debug::LogErrorf(
            "AnimatorController '{}': the transition from '{}' to '{}' has neither an "
            "exit time nor a condition; it never fires.",
            name(), from, t.destinationName_);
        t.usable_ = false;
    }
}

void AnimatorController::Prepare() const {
    if (preparedRevision_ == revision_) return;
    // Recorded before the work, so problems are logged once per revision and not on each call.
    // revision_ starts at 1 and this at 0, so the first call does the work.
    preparedRevision_ = revision_;
    // Has to be complete before the layers are walked, because the speed lookup and
    // PrepareTransition read it.
    parameterIndex_.clear();
    for (size_t i = 0; i < parameters_.size(); ++i)
        parameterIndex_.emplace(parameters_[i].nameHash, i);
    for (const auto& layer : layers_) {
        for (const auto& state : layer.states) {
            // Cleared first, so that a name that no longer resolves does not leave an old index
            // behind.
            state->speedParameterIndex_ = -1;
            if (!state->speedParameter_.empty()) {
                auto it = parameterIndex_.find(AnimatorStringToHash(state->speedParameter_));
                if (it == parameterIndex_.end() ||
                    parameters_[it->second].type != AnimatorControllerParameterType::Float) {
                    Debug::LogErrorf(
                        "AnimatorController '{}': state '{}' takes its speed from '{}', "
                        "which is not a float parameter; it plays at its own speed.",
                        name(), state->name(), state->speedParameter_);
                } else {
                    state->speedParameterIndex_ = int(it->second);
                }
            }
            for (const auto& t : state->transitions_) PrepareTransition(layer, *t, state->name());
        }
        for (const auto& t : layer.anyStateTransitions) PrepareTransition(layer, *t, "Any State");
    }
}

}  // namespace engine
