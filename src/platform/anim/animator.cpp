/*
 * Plays a controller's layered state machine on one game object, writing clip curves into float
 * parameters and child transforms and raising the clips' events. Bind turns the shared controller
 * into data of this animator: parameter values, cloned behaviours and curve lists; transforms are
 * looked up later, on the next Advance. Advance then runs a fixed order: revision check, state
 * machine with its behaviour hooks, curves, postponed swaps and resets, and events last. Setters
 * and play requests check their arguments against the bound graph, log a bad one once, and
 * otherwise store a value or a pending request. While advancing_ is set, swaps and resets wait,
 * because the hooks run over the bound data.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/assert.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace engine {

namespace {

using Hook = AnimatorLayerMachine::Hook;
constexpr size_t kNoState = AnimatorLayerMachine::kNoState;

// Keys for messages logged once per animator.
int64_t Key(int code, int value) {
    // The code fills the upper 32 bits and the value the lower 32. The cast to uint32_t matters
    // for negative hashes and layers: with kBadLayer (4) and layer -1 the key is 0x4FFFFFFFF,
    // whereas a sign-extended -1 would set every upper bit and wipe out the code.
    return (int64_t(code) << 32) | uint32_t(value);
}
// Each kind of message has its own code, so a parameter, a path and a layer name with equal hashes
// are still reported separately.
enum ReportCode {
    kNoController = 1,
    kMissingParam,
    kWrongType,
    kBadLayer,
    kMissingState,
    kNoReceiver,
    kMissingPath,
    kLayerName,
};

}  // namespace

// The hook callback is built once and handed to the machine on each Advance. It captures this, so
// it is valid only for this object at this address.
Animator::Animator()
    : hooks_([this](Hook which, size_t layer, const StatePlay& play) {
          return RunHooks(which, layer, play);
      }) {}

Animator::~Animator() {
    // The system keeps plain pointers to its animators, so a destroyed animator must not stay in
    // its list.
    if (system_) system_->Unregister(*this);
}

// ---------------------------------------------------------------- controller and binding

void Animator::set_runtimeAnimatorController(
    std::shared_ptr<RuntimeAnimatorController> controller) {
    // Setting the same controller again does not restart anything; edits made inside it are
    // noticed by CheckRevision instead.
    if (controller == controller_) return;
    if (advancing_) {
        // A hook swapped the controller mid-update: keep the old one alive until the update ends.
        if (!retired_) retired_ = controller_;
        // controller_ changes at once, but graph_ and the bindings still belong to the old
        // controller until Bind runs. If hooks swap A for B and then B for C, retired_ stays A,
        // whose graph is the one in use, and B is never bound.
        controller_ = std::move(controller);
        bindAfterAdvance_ = true;
        return;
    }
    // The old controller stays alive until the new one is bound: binding reads the old values.
    std::shared_ptr<RuntimeAnimatorController> old = std::move(controller_);
    controller_ = std::move(controller);
    Bind();
}

// Rebuilds everything derived from the controller, after a swap or after an edit that raised its
// revision. It must not run while the machine advances, since it clears the bindings that RunHooks
// walks through.
void Animator::Bind() {
    const AnimatorController* oldGraph = graph_;
    AnimatorParameters::ParameterDefs oldDefs;
    // Copied rather than referenced: resetting retired_ below can free the controller that owns
    // the old graph. After that oldGraph is only compared, never read.
    if (oldGraph) oldDefs = oldGraph->parameters();
    const AnimatorParameters oldValues = std::move(params_);

    // graph_ is a plain pointer, kept valid by controller_, or by retired_ while a swap is
    // waiting.
    graph_ = controller_ ? controller_->graph() : nullptr;
    boundRevision_ = controller_ ? controller_->revision() : 0;
    retired_.reset();
    params_.Clear();
    drivenParams_.clear();
    curveDriven_.clear();
    bindings_.clear();
    boundTransforms_.clear();
    restPoses_.clear();
    transformsBound_ = false;
    if (!graph_) {
        // Without a graph the machine is emptied too, so Advance finds no layers and stops early.
        machine_.Bind(nullptr, {}, false);
        return;
    }
    graph_->Prepare();

    params_.Bind(graph_->parameters(), oldDefs, oldValues);
    // One flag per parameter, so the parameters must be bound first for the size to be right.
    curveDriven_.assign(params_.size(), 0);

    const auto& layers = graph_->layers();
    std::vector<std::vector<std::shared_ptr<AnimationClip>>> clips(layers.size());
    // bindings_ mirrors the graph: the first index is the layer, the second the state, in the same
    // order as clips. The indices the machine hands back are used here directly.
    bindings_.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        bindings_[l].resize(layers[l].states.size());
        for (const auto& state : layers[l].states) {
            clips[l].push_back(controller_->ResolveClip(state->motion()));
            // The clip just added gives this state's index: after the third push the size is 3 and
            // the binding is number 2. A null clip must therefore be pushed as well, or the later
            // states would shift.
            StateBinding& b = bindings_[l][clips[l].size() - 1];
            // Behaviours are cloned from the controller's prototypes, so animators that share a
            // controller do not share behaviour instances.
            for (const auto& proto : state->behaviours())
                b.behaviours.push_back(proto.clone(*proto.prototype));
        }
    }
    // Layers: the same state machine keeps its states; another one starts over, and a request
    // made before the swap finds its state again by name.
    const bool sameGraph = graph_ == oldGraph && machine_.layerCount() == layers.size();
    // Two controllers can share one graph and differ only in the clips they resolve; the requests
    // then stay in the machine and this list is empty. Otherwise they are taken out before the
    // machine is bound to the new graph.
    const auto pending = sameGraph ? decltype(machine_.TakePending()){} : machine_.TakePending();
    machine_.Bind(graph_, std::move(clips), sameGraph);
    for (size_t l = 0; l < bindings_.size(); ++l)
        for (size_t s = 0; s < bindings_[l].size(); ++s)
            if (!bindings_[l][s].behaviours.empty()) machine_.SetHooked(l, s);
    // A request keeps its layer if that layer of the new graph has the state; otherwise -1 makes
    // Request_ search them all. A request for layer 1 under a controller with a single layer thus
    // goes to layer 0 if the state is there, and is logged and dropped if not.
    for (const auto& [l, r] : pending) {
        const int layer =
            l < layers.size() && graph_->FindState(int(l), r.stateHash) >= 0 ? int(l) : -1;
        Request_(r, layer, {}, r.crossFade ? "CrossFade" : "Play");
    }
    for (size_t l = 0; l < bindings_.size(); ++l)
        for (size_t s = 0; s < bindings_[l].size(); ++s) BindStateClip(l, s);
    // DriveParameter listed the parameters in the order the clips named them. The list is built
    // again from the flags in ascending order, so 3, 1 becomes 1, 3.
    drivenParams_.clear();
    for (size_t i = 0; i < curveDriven_.size(); ++i)
        if (curveDriven_[i]) drivenParams_.push_back(i);
}

void Animator::DriveParameter(size_t index) {
    // The flag keeps a parameter that several clips drive from being listed twice. Bind is what
    // starts the flags over; binding a single clip again only adds to them.
    if (index >= curveDriven_.size() || curveDriven_[index]) return;
    curveDriven_[index] = 1;
    drivenParams_.push_back(index);
}

// Collects the curves of one state's clip, for each state in Bind and again for a state whose clip
// was edited. A state without a clip ends up with empty lists and drives nothing.
void Animator::BindStateClip(size_t l, size_t s) {
    StateBinding& b = bindings_[l][s];
    b.curves.parameters.clear();
    b.curves.transforms.clear();
    const std::shared_ptr<AnimationClip>& clip = machine_.ClipAt(l, s);
    if (!clip) return;
    for (const auto& pc : clip->parameterCurves()) {
        const int index = graph_->FindParameter(AnimatorStringToHash(pc.parameter));
        if (!params_.contains(index) || graph_->parameters()[static_cast<size_t>(index)].type !=
                                            AnimatorControllerParameterType::Float) {
            // The key is the parameter's hash alone, so several clips with a curve for the same
            // unusable parameter give one message, naming the first clip.
            ReportOnce(Key(kMissingParam, AnimatorStringToHash(pc.parameter)),
                       fmt::format("{} clip '{}' has a curve for '{}', which is not a "
                                   "float parameter of controller '{}'; the curve is ignored.",
                                   RefusalPrefix(*this, __func__), clip->name(), pc.parameter,
                                   controller_->name()));
            continue;
        }
        // This points into the clip's own vector, which may move its elements when a curve is
        // added. That is why RebindEditedClips must run before ApplyCurves reads these pointers.
        b.curves.parameters.emplace_back(static_cast<size_t>(index), &pc.curve);
        DriveParameter(static_cast<size_t>(index));
    }
    // False during Bind, which leaves transforms to the next Advance. It is true when a clip is
    // edited later, and then its transform curves must be refreshed here.
    if (transformsBound_) BindTransformCurves(l, s);
}

// Links one state's transform curves to entries of boundTransforms_. Entries are named by index
// because the vector can grow, and move, while later paths are bound.
void Animator::BindTransformCurves(size_t l, size_t s) {
    StateBinding& b = bindings_[l][s];
    b.curves.transforms.clear();
    const std::shared_ptr<AnimationClip>& clip = machine_.ClipAt(l, s);
    if (!clip) return;
    for (const auto& tc : clip->transformCurves()) {
        const std::optional<size_t> target = BoundTransformIndex(tc.path);
        if (!target) continue;
        b.curves.transforms.emplace_back(*target, &tc);
        BoundTransform& bt = boundTransforms_[*target];
        for (size_t k = 0; k < 3; ++k) {
            // These flags gather over all clips of all layers. If one clip moves an object and
            // another turns it, both flags are set and ApplyCurves writes both parts.
            if (tc.position[k]) bt.animatesPosition = true;
            if (tc.eulerAngles[k]) bt.animatesRotation = true;
        }
    }
}

// Finds the entry for a path or adds it, taking the object's present local pose as its rest pose.
// Clips that animate the same path share one entry. The result is empty when the object was not
// found or no longer exists.
std::optional<size_t> Animator::BoundTransformIndex(const std::string& path) {
    for (size_t i = 0; i < boundTransforms_.size(); ++i)
        if (boundTransforms_[i].path == path)
            return boundTransforms_[i].target ? std::optional<size_t>(i) : std::nullopt;
    BoundTransform bt;
    AnimatorPoseBlender::RestPose rest;
    bt.path = path;
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    if (!t) {
        ReportOnce(Key(kMissingPath, AnimatorStringToHash(path)),
                   fmt::format("{} a clip animates '{}', which is not below the "
                               "animator's object; its curves are ignored.",
                               RefusalPrefix(*this, __func__), path));
    } else {
        bt.target = Ref<Transform>(t);
        rest.position = t->localPosition();
        rest.rotation = t->localRotation();
        rest.euler = t->localEulerAngles();
    }
    // A path that was not found is stored too, with an empty target, so it is not searched for
    // again. Both vectors grow together because one index is used for both.
    boundTransforms_.push_back(std::move(bt));
    restPoses_.push_back(rest);
    if (!boundTransforms_.back().target) return std::nullopt;
    return boundTransforms_.size() - 1;
}

void Animator::BindTransforms() {
    // Runs in Advance rather than in Bind, so rest poses are read just before the first update
    // that may animate the objects. Clearing the entries also clears their flags; each state's
    // list is then rebuilt against the new indices.
    transformsBound_ = true;
    boundTransforms_.clear();
    restPoses_.clear();
    for (size_t l = 0; l < bindings_.size(); ++l)
        for (size_t s = 0; s < bindings_[l].size(); ++s) BindTransformCurves(l, s);
}

void Animator::CheckRevision() {
    // Advance calls this before it sets advancing_, so an edited controller is bound between
    // updates and not under a running hook.
    if (controller_ && controller_->revision() != boundRevision_) Bind();
}

void Animator::ResetParameters() {
    if (!graph_) return;
    params_.Reset(graph_->parameters());
}

void Animator::Rebind() {
    if (advancing_) {
        // A hook asked for the reset: clearing the machine now would pull its states away while it
        // is still stepping through them.
        resetAfterAdvance_ = true;
        return;
    }
    machine_.Reset();
    ResetParameters();
    // Poses are taken again from the objects as they stand now.
    transformsBound_ = false;
    // These lists hold indices into boundTransforms_, which the next Advance rebuilds. Parameter
    // curves can stay, as the controller and its clips are unchanged.
    for (auto& layer : bindings_)
        for (auto& b : layer) b.curves.transforms.clear();
}

// ---------------------------------------------------------------- lifecycle

void Animator::OnEnable() {
    // The first enabling resets nothing, so parameters set and states requested before it survive.
    // Later ones start over unless keepStateOnDisable_ is set.
    if (everEnabled_ && !keepStateOnDisable_) Rebind();
    everEnabled_ = true;
    gameObject().world().GetSubsystem<AnimationSystem>().Register(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Unregister(*this);
}

// ---------------------------------------------------------------- reporting

void Animator::ReportOnce(int64_t key, const std::string& message) const {
    // Only the key decides what counts as a repeat, not the text. A missing parameter used by both
    // SetFloat and GetFloat is logged once, under whichever call came first.
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    Debug::LogError(message);
}

std::optional<size_t> Animator::CheckLayerIndex(int layer, const char* op) const {
    if (!graph_) {
        ReportOnce(Key(kNoController, 0), fmt::format("{} {} needs a controller, and none is set.",
                                                      RefusalPrefix(*this, op), op));
        return std::nullopt;
    }
    // -1 is refused here like any other index out of range; its meaning of every layer exists only
    // in ResolveLayerFor, which handles it before calling this.
    if (layer >= 0 && layer < layerCount()) return static_cast<size_t>(layer);
    ReportOnce(Key(kBadLayer, layer),
               fmt::format("{} no layer {} (controller '{}' has {}).", RefusalPrefix(*this, op),
                           layer, controller_->name(), machine_.layerCount()));
    return std::nullopt;
}

// ---------------------------------------------------------------- parameters

std::optional<size_t> Animator::FindParam(int hash, std::string_view paramName,
                                          AnimatorControllerParameterType type,
                                          const char* op) const {
    // All typed getters and setters come through here, by name or by id. The checks go from no
    // controller to unknown parameter to wrong type, and an empty result makes a setter do nothing
    // and a getter return zero or false.
    if (!graph_) {
        ReportOnce(Key(kNoController, 0), fmt::format("{} {} needs a controller, and none is set.",
                                                      RefusalPrefix(*this, op), op));
        return std::nullopt;
    }
    auto shown = [&] {
        // Calls by id have no name to show, so the message gives the hash, as in #123.
        return paramName.empty() ? fmt::format("#{}", hash) : std::string(paramName);
    };
    const int found = graph_->FindParameter(hash);
    if (!params_.contains(found)) {
        ReportOnce(Key(kMissingParam, hash),
                   fmt::format("{} parameter '{}' does not exist in controller '{}'.",
                               RefusalPrefix(*this, op), shown(), controller_->name()));
        return std::nullopt;
    }
    const size_t index = static_cast<size_t>(found);
    const AnimatorControllerParameterType actual = graph_->parameters()[index].type;
    if (!AnimatorParameters::Accepts(actual, type)) {
        ReportOnce(Key(kWrongType, hash),
                   fmt::format("{} parameter '{}' is a {}, not a {}.", RefusalPrefix(*this, op),
                               shown(), ToString(actual), ToString(type)));
        return std::nullopt;
    }
    return index;
}

// A value set on a parameter that a curve drives lasts only until the next update, when
// ApplyCurves writes over it.
void Animator::SetFloat(std::string_view n, float value) {
    const auto i =
        FindParam(StringToHash(n), n, AnimatorControllerParameterType::Float, "SetFloat");
    if (i) params_.SetFloat(*i, value);
}

void Animator::SetFloat(int id, float value) {
    const auto i = FindParam(id, {}, AnimatorControllerParameterType::Float, "SetFloat");
    if (i) params_.SetFloat(*i, value);
}

void Animator::SetFloat(std::string_view n, float value, float dampTime, float deltaTime) {
    const auto i =
        FindParam(StringToHash(n), n, AnimatorControllerParameterType::Float, "SetFloat");
    // The step is the caller's deltaTime as given; the animator's speed_ is not applied to it.
    if (i) params_.SetFloatDamped(*i, value, dampTime, deltaTime);
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    const auto i = FindParam(id, {}, AnimatorControllerParameterType::Float, "SetFloat");
    if (i) params_.SetFloatDamped(*i, value, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view n) const {
    const auto i =
        FindParam(StringToHash(n), n, AnimatorControllerParameterType::Float, "GetFloat");
    // A result of 0 can also mean that the parameter is missing or of another type; the log tells
    // the cases apart.
    return i ? params_[*i].f : 0.0f;
}

float Animator::GetFloat(int id) const {
    const auto i = FindParam(id, {}, AnimatorControllerParameterType::Float, "GetFloat");
    return i ? params_[*i].f : 0.0f;
}

void Animator::SetInteger(std::string_view n, int value) {
    const auto i =
        FindParam(StringToHash(n), n, AnimatorControllerParameterType::Int, "SetInteger");
    if (i) params_[*i].i = value;
}

void Animator::SetInteger(int id, int value) {
    const auto i = FindParam(id, {}, AnimatorControllerParameterType::Int, "SetInteger");
    if (i) params_[*i].i = value;
}

int Animator::GetInteger(std::string_view n) const {
    const auto i =
        FindParam(StringToHash(n), n, AnimatorControllerParameterType::Int, "GetInteger");
    return i ? params_[*i].i : 0;
}

int Animator::GetInteger(int id) const {
    const auto i = FindParam(id, {}, AnimatorControllerParameterType::Int, "GetInteger");
    return i ? params_[*i].i : 0;
}

void Animator::SetBool(std::string_view n, bool value) {
    const auto i = FindParam(StringToHash(n), n, AnimatorControllerParameterType::Bool, "SetBool");
    if (i) params_[*i].b = value;
}

void Animator::SetBool(int id, bool value) {
    const auto i = FindParam(id, {}, AnimatorControllerParameterType::Bool, "SetBool");
    if (i) params_[*i].b = value;
}

bool Animator::GetBool(std::string_view n) const {
    const auto i = FindParam(StringToHash(n), n, AnimatorControllerParameterType::Bool, "GetBool");
    return i && params_[*i].b;
}

bool Animator::GetBool(int id) const {
    const auto i = FindParam(id, {}, AnimatorControllerParameterType::Bool, "GetBool");
    return i && params_[*i].b;
}

void Animator::SetTrigger(std::string_view n) {
    const auto i =
        FindParam(StringToHash(n), n, AnimatorControllerParameterType::Trigger, "SetTrigger");
    // Triggers are kept in the same b field as bools; the type passed to FindParam is what
    // separates the two kinds of call.
    if (i) params_[*i].b = true;
}

void Animator::SetTrigger(int id) {
    const auto i = FindParam(id, {}, AnimatorControllerParameterType::Trigger, "SetTrigger");
    if (i) params_[*i].b = true;
}

void Animator::ResetTrigger(std::string_view n) {
    const auto i =
        FindParam(StringToHash(n), n, AnimatorControllerParameterType::Trigger, "ResetTrigger");
    if (i) params_[*i].b = false;
}

void Animator::ResetTrigger(int id) {
    const auto i = FindParam(id, {}, AnimatorControllerParameterType::Trigger, "ResetTrigger");
    if (i) params_[*i].b = false;
}

bool Animator::IsParameterControlledByCurve(std::string_view n) const {
    return IsParameterControlledByCurve(StringToHash(n));
}

bool Animator::IsParameterControlledByCurve(int id) const {
    if (!graph_) return false;
    const int i = graph_->FindParameter(id);
    // The flags were sized at the last Bind, so a parameter added to the graph since then can have
    // an index past their end. An unknown parameter is simply false here and is not logged.
    return i >= 0 && static_cast<size_t>(i) < curveDriven_.size() &&
           curveDriven_[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------- layers

std::string Animator::GetLayerName(int layer) const {
    const auto l = CheckLayerIndex(layer, "GetLayerName");
    return l ? graph_->layers()[*l].name : std::string();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!graph_) {
        ReportOnce(Key(kNoController, 0), fmt::format("{} needs a controller, and none is set.",
                                                      RefusalPrefix(*this, "GetLayerIndex")));
        return -1;
    }
    const int index = graph_->FindLayer(layerName);
    if (index < 0) {
        ReportOnce(Key(kLayerName, AnimatorStringToHash(layerName)),
                   fmt::format("{} controller '{}' has no layer named '{}'.",
                               RefusalPrefix(*this, __func__), controller_->name(), layerName));
    }
    return index;
}

float Animator::GetLayerWeight(int layer) const {
    const auto l = CheckLayerIndex(layer, "GetLayerWeight");
    if (!l) return 0.0f;
    // Layer 0 counts as full weight whatever is stored for it, the same rule ApplyCurves uses.
    return *l == 0 ? 1.0f : machine_.layer(*l).weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Weights are limited to 0 to 1, so 1.7 is stored as 1. On layer 0 the stored weight changes
    // neither GetLayerWeight nor the curve blend.
    if (const auto l = CheckLayerIndex(layer, "SetLayerWeight"))
        machine_.SetWeight(*l, Mathf::Clamp01(weight));
}

// ---------------------------------------------------------------- requests

int Animator::ResolveLayerFor(int stateHash, int layer, std::string_view stateName,
                              const char* op) const {
    auto shown = [&] {
        return stateName.empty() ? fmt::format("#{}", stateHash) : std::string(stateName);
    };
    // With -1 the lowest layer that has the state wins, even if higher layers have a state with
    // the same hash.
    if (layer == -1) {
        for (int l = 0; l < layerCount(); ++l)
            if (graph_->FindState(l, stateHash) >= 0) return l;
        ReportOnce(Key(kMissingState, stateHash),
                   fmt::format("{} no layer of controller '{}' has a state '{}'.",
                               RefusalPrefix(*this, op), controller_->name(), shown()));
        return -1;
    }
    const auto l = CheckLayerIndex(layer, op);
    if (!l) return -1;
    if (graph_->FindState(layer, stateHash) < 0) {
        // The layer is mixed into the hash so that one state missing from two layers is reported
        // for each: layer 1 gives hash ^ 7919 and layer 2 gives hash ^ 15838. Layer 0 leaves the
        // hash as it is and so shares its key with the search above.
        ReportOnce(Key(kMissingState, stateHash ^ (layer * 7919)),
                   fmt::format("{} layer '{}' of controller '{}' has no state '{}'.",
                               RefusalPrefix(*this, op), graph_->layers()[*l].name,
                               controller_->name(), shown()));
        return -1;
    }
    return layer;
}

// Common end of Play and the cross fades: it finds the layer and leaves the request pending in the
// machine, so no state changes during the call. A request from a hook that also swapped the
// controller is checked against the old graph and moved over by Bind.
void Animator::Request_(Request r, int layer, std::string_view stateName, const char* op) {
    if (!graph_) {
        ReportOnce(Key(kNoController, 0), fmt::format("{} {} needs a controller, and none is set.",
                                                      RefusalPrefix(*this, op), op));
        return;
    }
    const int l = ResolveLayerFor(r.stateHash, layer, stateName, op);
    if (l < 0) return;
    // The index belongs to the current graph only. Requests carried over by Bind get theirs
    // replaced here, which is why they keep the hash.
    r.state = AnimatorLayerMachine::StateIndex(graph_->FindState(l, r.stateHash));
    machine_.SetPending(static_cast<size_t>(l), r);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Request r;
    r.stateHash = StringToHash(stateName);
    r.time = normalizedTime;
    Request_(r, layer, stateName, "Play");
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Request r;
    r.stateHash = stateNameHash;
    r.time = normalizedTime;
    Request_(r, layer, {}, "Play");
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float offset) {
    Request r;
    r.crossFade = true;
    r.stateHash = StringToHash(stateName);
    r.duration = duration;
    // Marks the duration as relative rather than in seconds, as fixedOffset does for the offset
    // below. The InFixedTime variants leave both flags at the defaults of Request, so those
    // defaults are part of their behaviour.
    r.fixedDuration = false;
    r.offset = offset;
    r.fixedOffset = false;
    Request_(r, layer, stateName, "CrossFade");
}

void Animator::CrossFade(int stateNameHash, float duration, int layer, float offset) {
    Request r;
    r.crossFade = true;
    r.stateHash = stateNameHash;
    r.duration = duration;
    r.fixedDuration = false;
    r.offset = offset;
    r.fixedOffset = false;
    Request_(r, layer, {}, "CrossFade");
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float duration, int layer,
                                    float offset) {
    Request r;
    r.crossFade = true;
    r.stateHash = StringToHash(stateName);
    r.duration = duration;
    r.offset = offset;
    Request_(r, layer, stateName, "CrossFadeInFixedTime");
}

void Animator::CrossFadeInFixedTime(int stateNameHash, float duration, int layer, float offset) {
    Request r;
    r.crossFade = true;
    r.stateHash = stateNameHash;
    r.duration = duration;
    r.offset = offset;
    Request_(r, layer, {}, "CrossFadeInFixedTime");
}

bool Animator::HasState(int layer, int stateId) const {
    // A plain question that does not go through ReportOnce, so callers can test for a state before
    // they ask to play it.
    return graph_ && graph_->FindState(layer, stateId) >= 0;
}

// ---------------------------------------------------------------- reading

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const auto l = CheckLayerIndex(layer, "GetCurrentAnimatorStateInfo");
    return l ? machine_.CurrentInfo(*l) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const auto l = CheckLayerIndex(layer, "GetNextAnimatorStateInfo");
    return l ? machine_.NextInfo(*l) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const auto l = CheckLayerIndex(layer, "IsInTransition");
    return l && machine_.layer(*l).inTransition;
}

void Animator::ForEachBehaviour(const std::function<void(StateMachineBehaviour&)>& f) const {
    // Visits this animator's own clones, layer by layer and state by state. The callback must not
    // cause a Bind, for instance by setting another controller outside an update, because that
    // clears the vectors being walked.
    for (const auto& layer : bindings_)
        for (const auto& b : layer)
            for (const auto& behaviour : b.behaviours) f(*behaviour);
}

// ---------------------------------------------------------------- update

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    CheckRevision();
    if (!graph_ || machine_.layerCount() == 0) return;
    if (!transformsBound_) BindTransforms();

    // Lets the code further down notice that this animator was destroyed along the way.
    Ref<Animator> self(this);
    // From here until it is cleared, controller swaps and Rebind only leave a note, so bindings_
    // keeps its elements while hooks run.
    advancing_ = true;
    machine_.events().clear();
    const double delta = double(deltaTime) * double(speed_);
    // When this returns false the object is gone, so nothing may be touched on the way out, not
    // even advancing_.
    if (!machine_.Advance(delta, fireEvents_, hooks_)) return;  // a behaviour destroyed it
    // Must come before ApplyCurves: the curve pointers of an edited clip may no longer be valid.
    RebindEditedClips();
    ApplyCurves();
    // Cleared before the postponed work, or Rebind would see it set and put itself off again.
    advancing_ = false;

    // The swap goes first so that a reset asked for in the same update applies to the new
    // controller.
    if (bindAfterAdvance_) {
        bindAfterAdvance_ = false;
        Bind();
    }
    if (resetAfterAdvance_) {
        resetAfterAdvance_ = false;
        Rebind();
    }
    // Events come last, with advancing_ cleared, so a handler that swaps the controller or calls
    // Rebind gets it done at once.
    if (self) FireEvents();
}

bool Animator::RunHooks(Hook which, size_t l, const StatePlay& play) {
    // The reference stays valid through the loop because swaps wait while advancing_ is set; only
    // the animator's destruction ends it, hence the check of self before each behaviour.
    const auto& behaviours = bindings_[l][play.state].behaviours;
    if (behaviours.empty()) return true;
    // Taken once, so every behaviour of the state sees the same values even if an earlier one
    // changes the animator.
    const AnimatorStateInfo info = machine_.InfoFor(l, play);
    const int layer = int(l);
    World& world = gameObject().world();
    const Ref<Animator> self(this);
    for (const auto& b : behaviours) {
        if (!self) return false;  // the behaviours went with the animator
        StateMachineBehaviour& behaviour = *b;
        switch (which) {
            case Hook::kEnter:
                world.Guard(*this, "OnStateEnter",
                            [&] { behaviour.OnStateEnter(*this, info, layer); });
                break;
            case Hook::kUpdate:
                world.Guard(*this, "OnStateUpdate",
                            [&] { behaviour.OnStateUpdate(*this, info, layer); });
                break;
            case Hook::kExit:
                world.Guard(*this, "OnStateExit",
                            [&] { behaviour.OnStateExit(*this, info, layer); });
                break;
        }
    }
    // Covers destruction by the last behaviour, which the check at the top of the loop no longer
    // sees. The false result travels through the machine and makes Advance stop.
    return bool(self);
}

// ---------------------------------------------------------------- curves

// A blend runs start to end on one thread and its results are read at once, so the animators of
// a thread share one blender: its scratch stays in cache from one animator to the next.
static AnimatorPoseBlender& SharedBlender() {
    thread_local AnimatorPoseBlender blender;
    return blender;
}

void Animator::RebindEditedClips() {
    auto& edited = machine_.editedClips();
    for (const auto& [l, state] : edited) BindStateClip(l, state);
    // Emptied once handled, so a clip is bound again only after a further edit.
    edited.clear();
}

void Animator::ApplyCurves() {
    // Nothing to write: no clip drives a parameter or an object.
    if (drivenParams_.empty() && boundTransforms_.empty()) return;
    AnimatorPoseBlender& blender = SharedBlender();
    blender.Begin(drivenParams_, graph_->parameters(), restPoses_);
    for (size_t l = 0; l < machine_.layerCount(); ++l) {
        const AnimatorLayerMachine::Layer& L = machine_.layer(l);
        if (L.current.state == kNoState) continue;
        const float weight = l == 0 ? 1.0f : L.weight;
        // A layer at weight 0 adds nothing, so its curves are not evaluated, though its states
        // have still advanced.
        if (weight <= 0.0f) continue;
        NBA_ASSERT(l < bindings_.size() && L.current.state < bindings_[l].size());
        NBA_ASSERT(!L.inTransition || L.next.state < bindings_[l].size());
        const StateBinding& cur = bindings_[l][L.current.state];
        // Outside a transition there is no second state: the blender gets a null curve set and a
        // time of 0.
        const StateBinding* next = L.inTransition ? &bindings_[l][L.next.state] : nullptr;
        blender.AddLayer(weight, cur.curves, float(machine_.ClipTime(l, L.current)),
                         next ? &next->curves : nullptr,
                         next ? float(machine_.ClipTime(l, L.next)) : 0.0f, L.blend());
    }
    // Every driven parameter is written, replacing whatever scripts set since the last update.
    for (size_t p : drivenParams_) params_.SetFloat(p, blender.parameter(p));
    for (size_t i = 0; i < boundTransforms_.size(); ++i) {
        // Objects that no curve reached in this update keep the pose they have, including one set
        // by a script.
        if (!blender.animated(i)) continue;
        Transform* t = boundTransforms_[i].target.get();
        // The object may have been destroyed since it was bound; its entry stays so that the other
        // indices hold.
        if (!t) continue;
        const BoundTransform& bt = boundTransforms_[i];
        // Only the parts that some clip animates are written. An object with position curves alone
        // keeps a rotation set elsewhere.
        if (bt.animatesPosition && bt.animatesRotation) {
            t->SetLocalPositionAndRotation(blender.position(i), blender.rotation(i));
        } else if (bt.animatesPosition) {
            t->set_localPosition(blender.position(i));
        } else if (bt.animatesRotation) {
            t->set_localRotation(blender.rotation(i));
        }
    }
}

// ---------------------------------------------------------------- events

void Animator::FireEvents() {
    std::vector<AnimatorLayerMachine::FiredEvent>& fired = machine_.events();
    if (fired.empty()) return;
    // Handlers may play states or swap the controller: work from a copy.
    std::vector<AnimatorLayerMachine::FiredEvent> batch;
    // Swapping moves the events out without copying and leaves the machine's list empty for
    // whatever the handlers cause.
    batch.swap(fired);
    // A receiver may also destroy this animator at once: the events left go with it.
    const Ref<Animator> self(this);
    Ref<GameObject> owner(&gameObject());
    for (const auto& f : batch) {
        GameObject* go = owner.get();
        // Checked before each event, since the handler of the one before may have destroyed the
        // animator or marked its object for destruction.
        if (!self || !go || go->pendingDestroy()) break;
        // self is tested again after the call because ReportOnce writes to this animator, which
        // the handler may just have destroyed.
        if (!go->SendMessage(f.event.functionName, f.event.ArgumentText(), false) && self) {
            ReportOnce(Key(kNoReceiver, AnimatorStringToHash(f.event.functionName)),
                       fmt::format("Animator on '{}': animation event '{}' of clip '{}' has no "
                                   "receiver (no component on the object registers that method).",
                                   go->name(), f.event.functionName, f.clip->name()));
        }
    }
    if (!self) return;
    std::vector<AnimatorLayerMachine::FiredEvent>& left = machine_.events();
    // The buffer goes back to the machine so the next update need not allocate. It still holds the
    // events just sent, so it has to be cleared afterwards.
    if (left.empty()) left.swap(batch);  // keep the capacity
    left.clear();
}

}  // namespace engine
