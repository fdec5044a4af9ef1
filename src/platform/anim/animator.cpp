#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace engine {

namespace {

// More loops than this in one update fire only the last ones' events (a guard against a tiny clip
// and a long frame, not a case real content meets).
constexpr double kMaxLoopsPerUpdate = 1000.0;

enum HookKind { kEnter, kUpdate, kExit };

// Keys for messages logged once per animator.
int64_t Key(int code, int value) {
    return (int64_t(code) << 32) | uint32_t(value);
}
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

bool IsNegInf(float v) {
    return std::isinf(v) && v < 0.0f;
}

}  // namespace

Animator::Animator() = default;

Animator::~Animator() {
    if (system_) system_->Unregister(*this);
}

// ---------------------------------------------------------------- controller and binding

void Animator::set_runtimeAnimatorController(
    std::shared_ptr<RuntimeAnimatorController> controller) {
    if (controller == controller_) return;
    if (advancing_) {
        // A hook swapped the controller mid-update: keep the old one alive until the update ends.
        if (!retired_) retired_ = controller_;
        controller_ = std::move(controller);
        bindAfterAdvance_ = true;
        return;
    }
    // The old controller stays alive until the new one is bound: binding reads the old values.
    std::shared_ptr<RuntimeAnimatorController> old = std::move(controller_);
    controller_ = std::move(controller);
    Bind();
}

void Animator::Bind() {
    const AnimatorController* oldGraph = graph_;
    AnimatorParameters::ParameterDefs oldDefs;
    if (oldGraph) oldDefs = oldGraph->parameters();
    const AnimatorParameters oldValues = std::move(params_);

    graph_ = controller_ ? controller_->graph() : nullptr;
    boundRevision_ = controller_ ? controller_->revision() : 0;
    retired_.reset();
    params_.Clear();
    drivenParams_.clear();
    curveDriven_.clear();
    bindings_.clear();
    boundTransforms_.clear();
    transformsBound_ = false;
    if (!graph_) {
        layers_.clear();
        return;
    }
    graph_->Prepare();

    params_.Bind(graph_->parameters(), oldDefs, oldValues);
    curveDriven_.assign(params_.size(), 0);

    // Layers: the same state machine keeps its states; another one starts over, and a request
    // made before the swap finds its state again by name.
    const auto& layers = graph_->layers();
    const bool sameGraph = graph_ == oldGraph && layers_.size() == layers.size();
    if (!sameGraph) {
        std::vector<std::pair<int, Request>> pending;
        for (size_t l = 0; l < layers_.size(); ++l)
            if (layers_[l].pending) pending.emplace_back(int(l), *layers_[l].pending);
        layers_.assign(layers.size(), LayerRun{});
        for (size_t i = 0; i < layers.size(); ++i)
            layers_[i].weight = i == 0 ? 1.0f : layers[i].defaultWeight;
        for (auto& [l, r] : pending) {
            const int layer =
                l < int(layers.size()) && graph_->FindState(l, r.stateHash) >= 0 ? l : -1;
            Request_(r, layer, {}, r.crossFade ? "CrossFade" : "Play");
        }
    }

    bindings_.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        bindings_[l].resize(layers[l].states.size());
        for (size_t s = 0; s < layers[l].states.size(); ++s) {
            const AnimatorState& state = *layers[l].states[s];
            StateBinding& b = bindings_[l][s];
            b.clip = controller_->ResolveClip(state.motion());
            for (const auto& proto : state.behaviours())
                b.behaviours.push_back(proto.clone(*proto.prototype));
            BindStateClip(b);
        }
    }
    drivenParams_.clear();
    for (size_t i = 0; i < curveDriven_.size(); ++i)
        if (curveDriven_[i]) drivenParams_.push_back(int(i));

    paramAccum_.assign(params_.size(), 0.0f);
    paramCur_.assign(params_.size(), 0.0f);
    paramNext_.assign(params_.size(), 0.0f);
    paramStampCur_.assign(params_.size(), 0);
    paramStampNext_.assign(params_.size(), 0);
}

void Animator::BindStateClip(StateBinding& b) {
    b.parameterCurves.clear();
    b.transformCurves.clear();
    if (!b.clip) return;
    b.clipRevision = b.clip->revision();
    for (const auto& pc : b.clip->parameterCurves()) {
        const int index = graph_->FindParameter(AnimatorStringToHash(pc.parameter));
        if (index < 0 ||
            graph_->parameters()[size_t(index)].type != AnimatorControllerParameterType::Float) {
            ReportOnce(
                Key(kMissingParam, AnimatorStringToHash(pc.parameter)),
                fmt::format("Animator on '{}': clip '{}' has a curve for '{}', which is not a "
                            "float parameter of controller '{}'; the curve is ignored.",
                            name(), b.clip->name(), pc.parameter, controller_->name()));
            continue;
        }
        b.parameterCurves.emplace_back(index, &pc.curve);
        if (size_t(index) < curveDriven_.size() && !curveDriven_[size_t(index)]) {
            curveDriven_[size_t(index)] = 1;
            drivenParams_.push_back(index);
        }
    }
    if (transformsBound_) BindTransformCurves(b);
}

void Animator::BindTransformCurves(StateBinding& b) {
    b.transformCurves.clear();
    if (!b.clip) return;
    for (const auto& tc : b.clip->transformCurves()) {
        const int target = BoundTransformIndex(tc.path);
        if (target < 0) continue;
        b.transformCurves.push_back({target, &tc});
        BoundTransform& bt = boundTransforms_[size_t(target)];
        for (size_t k = 0; k < 3; ++k) {
            if (tc.position[k]) bt.animatesPosition = true;
            if (tc.eulerAngles[k]) bt.animatesRotation = true;
        }
    }
}

int Animator::BoundTransformIndex(const std::string& path) {
    for (size_t i = 0; i < boundTransforms_.size(); ++i)
        if (boundTransforms_[i].path == path) return boundTransforms_[i].target ? int(i) : -1;
    BoundTransform bt;
    bt.path = path;
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    if (!t) {
        ReportOnce(Key(kMissingPath, AnimatorStringToHash(path)),
                   fmt::format("Animator on '{}': a clip animates '{}', which is not below the "
                               "animator's object; its curves are ignored.",
                               name(), path));
    } else {
        bt.target = Ref<Transform>(t);
        bt.restPosition = t->localPosition();
        bt.restRotation = t->localRotation();
        bt.restEuler = t->localEulerAngles();
    }
    boundTransforms_.push_back(std::move(bt));
    const int index = int(boundTransforms_.size()) - 1;
    return boundTransforms_.back().target ? index : -1;
}

void Animator::BindTransforms() {
    transformsBound_ = true;
    boundTransforms_.clear();
    for (auto& layer : bindings_)
        for (auto& b : layer) BindTransformCurves(b);
}

void Animator::SizePoseScratch() {
    const size_t n = boundTransforms_.size();
    if (posAccum_.size() == n) return;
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

void Animator::CheckRevision() {
    if (controller_ && controller_->revision() != boundRevision_) Bind();
}

void Animator::ResetLayers() {
    if (!graph_) return;
    const auto& layers = graph_->layers();
    layers_.assign(layers.size(), LayerRun{});
    for (size_t i = 0; i < layers.size(); ++i)
        layers_[i].weight = i == 0 ? 1.0f : layers[i].defaultWeight;
}

void Animator::ResetParameters() {
    if (!graph_) return;
    params_.Reset(graph_->parameters());
}

void Animator::Rebind() {
    if (advancing_) {
        resetAfterAdvance_ = true;
        return;
    }
    ResetLayers();
    ResetParameters();
    // Poses are taken again from the objects as they stand now.
    transformsBound_ = false;
    for (auto& layer : bindings_)
        for (auto& b : layer) b.transformCurves.clear();
}

// ---------------------------------------------------------------- lifecycle

void Animator::OnEnable() {
    if (everEnabled_ && !keepStateOnDisable_) Rebind();
    everEnabled_ = true;
    gameObject().world().GetSubsystem<AnimationSystem>().Register(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Unregister(*this);
}

// ---------------------------------------------------------------- reporting

void Animator::ReportOnce(int64_t key, const std::string& message) const {
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    Debug::LogError(message);
}

bool Animator::CheckLayerIndex(int layer, const char* op) const {
    if (!graph_) {
        ReportOnce(
            Key(kNoController, 0),
            fmt::format("Animator on '{}': {} needs a controller, and none is set.", name(), op));
        return false;
    }
    if (layer >= 0 && layer < int(layers_.size())) return true;
    ReportOnce(Key(kBadLayer, layer),
               fmt::format("Animator on '{}': {}: no layer {} (controller '{}' has {}).", name(),
                           op, layer, controller_->name(), layers_.size()));
    return false;
}

// ---------------------------------------------------------------- parameters

int Animator::FindParam(int hash, std::string_view paramName, AnimatorControllerParameterType type,
                        const char* op) const {
    if (!graph_) {
        ReportOnce(
            Key(kNoController, 0),
            fmt::format("Animator on '{}': {} needs a controller, and none is set.", name(), op));
        return -1;
    }
    auto shown = [&] {
        return paramName.empty() ? fmt::format("#{}", hash) : std::string(paramName);
    };
    const int index = graph_->FindParameter(hash);
    if (!params_.contains(index)) {
        ReportOnce(
            Key(kMissingParam, hash),
            fmt::format("Animator on '{}': {}: parameter '{}' does not exist in controller '{}'.",
                        name(), op, shown(), controller_->name()));
        return -1;
    }
    const AnimatorControllerParameterType actual = graph_->parameters()[size_t(index)].type;
    if (!AnimatorParameters::Accepts(actual, type)) {
        ReportOnce(Key(kWrongType, hash),
                   fmt::format("Animator on '{}': {}: parameter '{}' is a {}, not a {}.", name(),
                               op, shown(), ToString(actual), ToString(type)));
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view n, float value) {
    const int i = FindParam(StringToHash(n), n, AnimatorControllerParameterType::Float, "SetFloat");
    if (i >= 0) params_.SetFloat(size_t(i), value);
}

void Animator::SetFloat(int id, float value) {
    const int i = FindParam(id, {}, AnimatorControllerParameterType::Float, "SetFloat");
    if (i >= 0) params_.SetFloat(size_t(i), value);
}

void Animator::SetFloat(std::string_view n, float value, float dampTime, float deltaTime) {
    const int i = FindParam(StringToHash(n), n, AnimatorControllerParameterType::Float, "SetFloat");
    if (i >= 0) params_.SetFloatDamped(size_t(i), value, dampTime, deltaTime);
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    const int i = FindParam(id, {}, AnimatorControllerParameterType::Float, "SetFloat");
    if (i >= 0) params_.SetFloatDamped(size_t(i), value, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view n) const {
    const int i = FindParam(StringToHash(n), n, AnimatorControllerParameterType::Float, "GetFloat");
    return i < 0 ? 0.0f : params_[size_t(i)].f;
}

float Animator::GetFloat(int id) const {
    const int i = FindParam(id, {}, AnimatorControllerParameterType::Float, "GetFloat");
    return i < 0 ? 0.0f : params_[size_t(i)].f;
}

void Animator::SetInteger(std::string_view n, int value) {
    const int i = FindParam(StringToHash(n), n, AnimatorControllerParameterType::Int, "SetInteger");
    if (i >= 0) params_[size_t(i)].i = value;
}

void Animator::SetInteger(int id, int value) {
    const int i = FindParam(id, {}, AnimatorControllerParameterType::Int, "SetInteger");
    if (i >= 0) params_[size_t(i)].i = value;
}

int Animator::GetInteger(std::string_view n) const {
    const int i = FindParam(StringToHash(n), n, AnimatorControllerParameterType::Int, "GetInteger");
    return i < 0 ? 0 : params_[size_t(i)].i;
}

int Animator::GetInteger(int id) const {
    const int i = FindParam(id, {}, AnimatorControllerParameterType::Int, "GetInteger");
    return i < 0 ? 0 : params_[size_t(i)].i;
}

void Animator::SetBool(std::string_view n, bool value) {
    const int i = FindParam(StringToHash(n), n, AnimatorControllerParameterType::Bool, "SetBool");
    if (i >= 0) params_[size_t(i)].b = value;
}

void Animator::SetBool(int id, bool value) {
    const int i = FindParam(id, {}, AnimatorControllerParameterType::Bool, "SetBool");
    if (i >= 0) params_[size_t(i)].b = value;
}

bool Animator::GetBool(std::string_view n) const {
    const int i = FindParam(StringToHash(n), n, AnimatorControllerParameterType::Bool, "GetBool");
    return i >= 0 && params_[size_t(i)].b;
}

bool Animator::GetBool(int id) const {
    const int i = FindParam(id, {}, AnimatorControllerParameterType::Bool, "GetBool");
    return i >= 0 && params_[size_t(i)].b;
}

void Animator::SetTrigger(std::string_view n) {
    const int i =
        FindParam(StringToHash(n), n, AnimatorControllerParameterType::Trigger, "SetTrigger");
    if (i >= 0) params_[size_t(i)].b = true;
}

void Animator::SetTrigger(int id) {
    const int i = FindParam(id, {}, AnimatorControllerParameterType::Trigger, "SetTrigger");
    if (i >= 0) params_[size_t(i)].b = true;
}

void Animator::ResetTrigger(std::string_view n) {
    const int i =
        FindParam(StringToHash(n), n, AnimatorControllerParameterType::Trigger, "ResetTrigger");
    if (i >= 0) params_[size_t(i)].b = false;
}

void Animator::ResetTrigger(int id) {
    const int i = FindParam(id, {}, AnimatorControllerParameterType::Trigger, "ResetTrigger");
    if (i >= 0) params_[size_t(i)].b = false;
}

bool Animator::IsParameterControlledByCurve(std::string_view n) const {
    return IsParameterControlledByCurve(StringToHash(n));
}

bool Animator::IsParameterControlledByCurve(int id) const {
    if (!graph_) return false;
    const int i = graph_->FindParameter(id);
    return i >= 0 && size_t(i) < curveDriven_.size() && curveDriven_[size_t(i)];
}

// ---------------------------------------------------------------- layers

std::string Animator::GetLayerName(int layer) const {
    if (!CheckLayerIndex(layer, "GetLayerName")) return {};
    return graph_->layers()[size_t(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!graph_) {
        ReportOnce(
            Key(kNoController, 0),
            fmt::format("Animator on '{}': GetLayerIndex needs a controller, and none is set.",
                        name()));
        return -1;
    }
    const int index = graph_->FindLayer(layerName);
    if (index < 0) {
        ReportOnce(Key(kLayerName, AnimatorStringToHash(layerName)),
                   fmt::format("Animator on '{}': controller '{}' has no layer named '{}'.", name(),
                               controller_->name(), layerName));
    }
    return index;
}

float Animator::GetLayerWeight(int layer) const {
    if (!CheckLayerIndex(layer, "GetLayerWeight")) return 0.0f;
    return layer == 0 ? 1.0f : layers_[size_t(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!CheckLayerIndex(layer, "SetLayerWeight")) return;
    layers_[size_t(layer)].weight = Mathf::Clamp01(weight);
}

// ---------------------------------------------------------------- requests

int Animator::ResolveLayerFor(int stateHash, int layer, std::string_view stateName,
                              const char* op) const {
    auto shown = [&] {
        return stateName.empty() ? fmt::format("#{}", stateHash) : std::string(stateName);
    };
    if (layer == -1) {
        for (int l = 0; l < int(layers_.size()); ++l)
            if (graph_->FindState(l, stateHash) >= 0) return l;
        ReportOnce(
            Key(kMissingState, stateHash),
            fmt::format("Animator on '{}': {}: no layer of controller '{}' has a state '{}'.",
                        name(), op, controller_->name(), shown()));
        return -1;
    }
    if (!CheckLayerIndex(layer, op)) return -1;
    if (graph_->FindState(layer, stateHash) < 0) {
        ReportOnce(
            Key(kMissingState, stateHash ^ (layer * 7919)),
            fmt::format("Animator on '{}': {}: layer '{}' of controller '{}' has no state '{}'.",
                        name(), op, graph_->layers()[size_t(layer)].name, controller_->name(),
                        shown()));
        return -1;
    }
    return layer;
}

void Animator::Request_(Request r, int layer, std::string_view stateName, const char* op) {
    if (!graph_) {
        ReportOnce(
            Key(kNoController, 0),
            fmt::format("Animator on '{}': {} needs a controller, and none is set.", name(), op));
        return;
    }
    const int l = ResolveLayerFor(r.stateHash, layer, stateName, op);
    if (l < 0) return;
    r.state = graph_->FindState(l, r.stateHash);
    layers_[size_t(l)].pending = r;  // the last request of a frame wins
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
    return graph_ && graph_->FindState(layer, stateId) >= 0;
}

// ---------------------------------------------------------------- reading

const AnimatorState& Animator::StateAt(int layer, int state) const {
    return *graph_->layers()[size_t(layer)].states[size_t(state)];
}

double Animator::LengthOf(int layer, int state) const {
    const auto& clip = BindingAt(layer, state).clip;
    return clip ? double(clip->length()) : 1.0;  // a state without a clip runs a one-second cycle
}

double Animator::SpeedOf(int layer, int state) const {
    const AnimatorState& s = StateAt(layer, state);
    const int p = s.speedParameterIndex();
    const double multiplier = params_.FloatOr(p, 1.0f);
    return double(s.speed) * multiplier;
}

double Animator::ClipTime(int layer, const StatePlay& play) const {
    const double len = LengthOf(layer, play.state);
    if (len <= 0.0) return 0.0;
    const auto& clip = BindingAt(layer, play.state).clip;
    if (clip && clip->isLooping()) {
        const double t = std::fmod(play.time, len);
        return t < 0.0 ? t + len : t;
    }
    return std::clamp(play.time, 0.0, len);
}

AnimatorStateInfo Animator::InfoFor(int layer, const StatePlay& play) const {
    AnimatorStateInfo info;
    if (play.state < 0) return info;
    const AnimatorState& s = StateAt(layer, play.state);
    const auto& clip = BindingAt(layer, play.state).clip;
    const double len = LengthOf(layer, play.state);
    info.valid = true;
    info.shortNameHash = s.nameHash();
    info.fullPathHash = s.fullPathHash();
    info.tagHash = AnimatorStringToHash(s.tag);
    info.length = float(len);
    info.normalizedTime = len > 0.0 ? float(play.time / len) : 1.0f;
    info.speed = s.speed;
    const int p = s.speedParameterIndex();
    info.speedMultiplier = params_.FloatOr(p, 1.0f);
    info.loop = clip && clip->isLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!CheckLayerIndex(layer, "GetCurrentAnimatorStateInfo")) return {};
    const LayerRun& L = layers_[size_t(layer)];
    if (!L.started) {
        // Not updated yet: the default state, at its start.
        StatePlay p;
        const auto& l = graph_->layers()[size_t(layer)];
        p.state = l.states.empty() ? -1 : l.defaultState;
        return InfoFor(layer, p);
    }
    return InfoFor(layer, L.current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!CheckLayerIndex(layer, "GetNextAnimatorStateInfo")) return {};
    const LayerRun& L = layers_[size_t(layer)];
    return L.inTransition ? InfoFor(layer, L.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    if (!CheckLayerIndex(layer, "IsInTransition")) return false;
    return layers_[size_t(layer)].inTransition;
}

void Animator::ForEachBehaviour(const std::function<void(StateMachineBehaviour&)>& f) const {
    for (const auto& layer : bindings_)
        for (const auto& b : layer)
            for (const auto& behaviour : b.behaviours) f(*behaviour);
}

// ---------------------------------------------------------------- update

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    CheckRevision();
    if (!graph_ || layers_.empty()) return;
    if (!transformsBound_) BindTransforms();

    Ref<Animator> self(this);
    advancing_ = true;
    fired_.clear();
    const double delta = double(deltaTime) * double(speed_);
    for (int l = 0; l < int(layers_.size()); ++l)
        if (!AdvanceLayer(l, delta)) return;  // a state behaviour destroyed the animator
    ApplyCurves();
    advancing_ = false;

    if (bindAfterAdvance_) {
        bindAfterAdvance_ = false;
        Bind();
    }
    if (resetAfterAdvance_) {
        resetAfterAdvance_ = false;
        Rebind();
    }
    if (self) FireEvents();
}

bool Animator::AdvanceLayer(int l, double delta) {
    LayerRun& L = layers_[size_t(l)];
    const auto& layer = graph_->layers()[size_t(l)];
    if (layer.states.empty()) return true;
    if (!L.started) {
        L.started = true;
        if (!L.pending &&
            !EnterCurrent(l, std::clamp(layer.defaultState, 0, int(layer.states.size()) - 1), 0.0))
            return false;
    }
    if (L.pending) {
        const Request r = *L.pending;
        L.pending.reset();
        if (!ApplyRequest(l, r)) return false;
    }
    if (L.current.state < 0) return true;

    Step(l, L.current, delta);
    if (L.inTransition) {
        Step(l, L.next, delta);
        L.elapsed += std::fabs(delta);
        if (L.elapsed >= L.duration) {
            if (!ExitPlay(l, L.current)) return false;
            L.current = L.next;
            L.inTransition = false;
        }
    }
    if (!L.inTransition && !EvaluateTransitions(l)) return false;

    if (!RunHooks(l, L.current, kUpdate)) return false;
    return !L.inTransition || RunHooks(l, L.next, kUpdate);
}

bool Animator::ApplyRequest(int l, const Request& r) {
    LayerRun& L = layers_[size_t(l)];
    if (r.state < 0 || r.state >= int(bindings_[size_t(l)].size())) return true;
    const double len = LengthOf(l, r.state);
    if (!r.crossFade) {
        double start = 0.0;
        if (IsNegInf(r.time)) {
            if (L.current.state == r.state && !L.inTransition)
                return true;  // already playing: go on
        } else {
            start = double(r.time) * len;
        }
        if (L.inTransition) {
            if (!ExitPlay(l, L.next)) return false;
            L.inTransition = false;
        }
        if (L.current.state >= 0 && !ExitPlay(l, L.current)) return false;
        return EnterCurrent(l, r.state, start);
    }
    const double sourceLen = L.current.state >= 0 ? LengthOf(l, L.current.state) : len;
    const double duration = r.fixedDuration ? double(r.duration) : double(r.duration) * sourceLen;
    const double offset = r.fixedOffset ? double(r.offset) : double(r.offset) * len;
    return BeginTransition(l, r.state, duration, offset);
}

void Animator::Step(int l, StatePlay& play, double delta) {
    StateBinding& b = BindingAt(l, play.state);
    if (b.clip && b.clip->revision() != b.clipRevision) BindStateClip(b);  // the clip was edited
    play.prevTime = play.time;
    play.inclusive = play.fresh;
    play.fresh = false;
    play.time += delta * SpeedOf(l, play.state);
    if (!(b.clip && b.clip->isLooping()) && play.time < 0.0) play.time = 0.0;
    if (fireEvents_ && b.clip && !b.clip->events().empty()) CollectEvents(b, play);
}

void Animator::CollectEvents(const StateBinding& b, const StatePlay& play) {
    const AnimationClip& clip = *b.clip;
    const auto& events = clip.events();
    const double len = clip.length();
    const double from = play.prevTime;
    const double to = play.time;
    auto fire = [&](const AnimationEvent& e) { fired_.push_back({b.clip, e}); };

    if (len <= 0.0) {
        // A clip without length passes all its events at once, when entered.
        if (play.inclusive)
            for (const auto& e : events) fire(e);
        return;
    }
    auto inWindow = [&](double t) {
        if (to >= from) return (t > from || (play.inclusive && t == from)) && t <= to;
        return (t < from || (play.inclusive && t == from)) && t >= to;
    };
    if (!clip.isLooping()) {
        if (to >= from) {
            for (const auto& e : events)
                if (inWindow(e.time)) fire(e);
        } else {
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (inWindow(it->time)) fire(*it);
        }
        return;
    }
    // A looping clip passes event e at e + k * len for every whole k: one firing per loop.
    if (to >= from) {
        const double start = std::max(from, to - kMaxLoopsPerUpdate * len);
        for (double k = std::floor(start / len); k <= std::floor(to / len); k += 1.0)
            for (const auto& e : events)
                if (const double t = double(e.time) + k * len; inWindow(t) && t >= start) fire(e);
    } else {
        const double start = std::min(from, to + kMaxLoopsPerUpdate * len);
        for (double k = std::floor(start / len); k >= std::floor(to / len); k -= 1.0)
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (const double t = double(it->time) + k * len; inWindow(t) && t <= start)
                    fire(*it);
    }
}

bool Animator::ExitTimeReached(int l, const StatePlay& play, float exitTime) const {
    const double e = std::max(0.0, double(exitTime));
    const double len = LengthOf(l, play.state);
    double prevN, curN;
    if (len <= 0.0) {
        // A clip without length is over as soon as it starts.
        prevN = play.inclusive ? 0.0 : 1.0;
        curN = 1.0;
    } else {
        prevN = play.prevTime / len;
        curN = play.time / len;
    }
    if (curN < prevN) return false;  // played backwards: exit times are for forward play
    auto passed = [&](double point) {
        return (point > prevN || (play.inclusive && point == prevN)) && point <= curN;
    };
    if (e >= 1.0) return passed(e);
    // Below one clip length the exit point comes round on every loop.
    double k = std::max(0.0, std::ceil(prevN - e));
    if (!passed(e + k)) k += 1.0;
    return passed(e + k);
}

bool Animator::TransitionPasses(int l, const AnimatorStateTransition& t,
                                const StatePlay& play) const {
    if (!t.usable()) return false;
    if (!t.hasExitTime && t.conditions().empty()) return false;
    if (t.hasExitTime && !ExitTimeReached(l, play, t.exitTime)) return false;
    const auto& conditions = t.conditions();
    const auto& indices = t.conditionParameters();
    if (indices.size() != conditions.size()) return false;
    for (size_t i = 0; i < conditions.size(); ++i) {
        const AnimatorCondition& c = conditions[i];
        const AnimatorParameters::Value& v = params_[size_t(indices[i])];
        const bool isInt =
            graph_->parameters()[size_t(indices[i])].type == AnimatorControllerParameterType::Int;
        const float number = isInt ? float(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v.i == int(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != int(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::EvaluateTransitions(int l) {
    LayerRun& L = layers_[size_t(l)];
    const auto& layer = graph_->layers()[size_t(l)];
    const AnimatorStateTransition* chosen = nullptr;
    for (const auto& t : layer.anyStateTransitions) {
        if (t->destinationIndex() == L.current.state && !t->canTransitionToSelf) continue;
        if (TransitionPasses(l, *t, L.current)) {
            chosen = t.get();
            break;
        }
    }
    if (!chosen) {
        for (const auto& t : StateAt(l, L.current.state).transitions()) {
            if (TransitionPasses(l, *t, L.current)) {
                chosen = t.get();
                break;
            }
        }
    }
    if (!chosen) return true;
    // A transition consumes the triggers it tested.
    const auto& conditions = chosen->conditions();
    for (size_t i = 0; i < conditions.size(); ++i) {
        const int p = chosen->conditionParameters()[i];
        if (graph_->parameters()[size_t(p)].type == AnimatorControllerParameterType::Trigger)
            params_[size_t(p)].b = false;
    }
    const int dest = chosen->destinationIndex();
    const double sourceLen = LengthOf(l, L.current.state);
    const double duration =
        chosen->hasFixedDuration ? double(chosen->duration) : double(chosen->duration) * sourceLen;
    return BeginTransition(l, dest, duration, double(chosen->offset) * LengthOf(l, dest));
}

bool Animator::BeginTransition(int l, int state, double durationSeconds, double offsetSeconds) {
    LayerRun& L = layers_[size_t(l)];
    if (L.inTransition) {
        // Interrupted: the state it was heading for becomes the source of the new blend.
        if (!ExitPlay(l, L.current)) return false;
        L.current = L.next;
        L.inTransition = false;
    }
    if (L.current.state < 0 || !(durationSeconds > 0.0)) {
        if (L.current.state >= 0 && !ExitPlay(l, L.current)) return false;
        return EnterCurrent(l, state, offsetSeconds);
    }
    L.next = StatePlay{state, offsetSeconds, offsetSeconds, true, false};
    L.inTransition = true;
    L.elapsed = 0.0;
    L.duration = durationSeconds;
    return RunHooks(l, L.next, kEnter);
}

bool Animator::EnterCurrent(int l, int state, double time) {
    LayerRun& L = layers_[size_t(l)];
    L.current = StatePlay{state, time, time, true, false};
    return RunHooks(l, L.current, kEnter);
}

bool Animator::ExitPlay(int l, const StatePlay& play) {
    return RunHooks(l, play, kExit);
}

bool Animator::RunHooks(int l, const StatePlay& play, int which) {
    if (play.state < 0) return true;
    const auto& behaviours = BindingAt(l, play.state).behaviours;
    if (behaviours.empty()) return true;
    const AnimatorStateInfo info = InfoFor(l, play);
    World& world = gameObject().world();
    const Ref<Animator> self(this);
    for (const auto& b : behaviours) {
        if (!self) return false;  // the behaviours went with the animator
        StateMachineBehaviour& behaviour = *b;
        switch (which) {
            case kEnter:
                world.Guard(*this, "OnStateEnter", [&] { behaviour.OnStateEnter(*this, info, l); });
                break;
            case kUpdate:
                world.Guard(*this, "OnStateUpdate",
                            [&] { behaviour.OnStateUpdate(*this, info, l); });
                break;
            default:
                world.Guard(*this, "OnStateExit", [&] { behaviour.OnStateExit(*this, info, l); });
                break;
        }
    }
    return bool(self);
}

// ---------------------------------------------------------------- curves

namespace {

Vector3 PoseComponents(const std::array<std::optional<AnimationCurve>, 3>& curves, float t,
                       const Vector3& rest) {
    Vector3 v = rest;
    for (int k = 0; k < 3; ++k)
        if (curves[size_t(k)]) v[k] = curves[size_t(k)]->Evaluate(t);
    return v;
}

}  // namespace

void Animator::ApplyCurves() {
    if (drivenParams_.empty() && boundTransforms_.empty()) return;
    SizePoseScratch();
    const auto& defs = graph_->parameters();
    for (int p : drivenParams_) paramAccum_[size_t(p)] = defs[size_t(p)].defaultFloat;
    for (size_t i = 0; i < boundTransforms_.size(); ++i) {
        posAccum_[i] = boundTransforms_[i].restPosition;
        rotAccum_[i] = boundTransforms_[i].restRotation;
    }
    std::fill(poseAnimated_.begin(), poseAnimated_.end(), 0);

    for (int l = 0; l < int(layers_.size()); ++l) {
        const LayerRun& L = layers_[size_t(l)];
        if (L.current.state < 0) continue;
        const float weight = l == 0 ? 1.0f : L.weight;
        if (weight <= 0.0f) continue;
        const float blend = L.inTransition && L.duration > 0.0
                                ? float(std::clamp(L.elapsed / L.duration, 0.0, 1.0))
                                : 0.0f;
        const StateBinding& cur = BindingAt(l, L.current.state);
        const StateBinding* next = L.inTransition ? &BindingAt(l, L.next.state) : nullptr;
        const float tCur = float(ClipTime(l, L.current));
        const float tNext = next ? float(ClipTime(l, L.next)) : 0.0f;
        ++stamp_;

        // Parameters: a state without the curve contributes the parameter's default.
        touched_.clear();
        for (const auto& [p, curve] : cur.parameterCurves) {
            paramCur_[size_t(p)] = curve->Evaluate(tCur);
            paramStampCur_[size_t(p)] = stamp_;
            touched_.push_back(p);
        }
        if (next) {
            for (const auto& [p, curve] : next->parameterCurves) {
                paramNext_[size_t(p)] = curve->Evaluate(tNext);
                paramStampNext_[size_t(p)] = stamp_;
                if (paramStampCur_[size_t(p)] != stamp_) touched_.push_back(p);
            }
        }
        for (int p : touched_) {
            const float def = defs[size_t(p)].defaultFloat;
            const float a = paramStampCur_[size_t(p)] == stamp_ ? paramCur_[size_t(p)] : def;
            const float b =
                next && paramStampNext_[size_t(p)] == stamp_ ? paramNext_[size_t(p)] : def;
            const float layerValue = next ? a + (b - a) * blend : a;
            paramAccum_[size_t(p)] += (layerValue - paramAccum_[size_t(p)]) * weight;
        }

        // Child poses: a state without curves for an object holds it at its rest pose.
        touched_.clear();
        for (const auto& tb : cur.transformCurves) {
            const BoundTransform& bt = boundTransforms_[size_t(tb.target)];
            posCur_[size_t(tb.target)] = PoseComponents(tb.curves->position, tCur, bt.restPosition);
            rotCur_[size_t(tb.target)] =
                Euler(PoseComponents(tb.curves->eulerAngles, tCur, bt.restEuler));
            poseStampCur_[size_t(tb.target)] = stamp_;
            touched_.push_back(tb.target);
        }
        if (next) {
            for (const auto& tb : next->transformCurves) {
                const BoundTransform& bt = boundTransforms_[size_t(tb.target)];
                posNext_[size_t(tb.target)] =
                    PoseComponents(tb.curves->position, tNext, bt.restPosition);
                rotNext_[size_t(tb.target)] =
                    Euler(PoseComponents(tb.curves->eulerAngles, tNext, bt.restEuler));
                poseStampNext_[size_t(tb.target)] = stamp_;
                if (poseStampCur_[size_t(tb.target)] != stamp_) touched_.push_back(tb.target);
            }
        }
        for (int i : touched_) {
            const BoundTransform& bt = boundTransforms_[size_t(i)];
            const bool hasCur = poseStampCur_[size_t(i)] == stamp_;
            const bool hasNext = next && poseStampNext_[size_t(i)] == stamp_;
            Vector3 pos = hasCur ? posCur_[size_t(i)] : bt.restPosition;
            Quaternion rot = hasCur ? rotCur_[size_t(i)] : bt.restRotation;
            if (next) {
                pos = LerpUnclamped(pos, hasNext ? posNext_[size_t(i)] : bt.restPosition, blend);
                rot = Slerp(rot, hasNext ? rotNext_[size_t(i)] : bt.restRotation, blend);
            }
            // A layer at full weight replaces what the layers below posed.
            posAccum_[size_t(i)] =
                weight >= 1.0f ? pos : LerpUnclamped(posAccum_[size_t(i)], pos, weight);
            rotAccum_[size_t(i)] = weight >= 1.0f ? rot : Slerp(rotAccum_[size_t(i)], rot, weight);
            poseAnimated_[size_t(i)] = 1;
        }
    }

    for (int p : drivenParams_) {
        params_.SetFloat(size_t(p), paramAccum_[size_t(p)]);
    }
    for (size_t i = 0; i < boundTransforms_.size(); ++i) {
        if (!poseAnimated_[i]) continue;
        Transform* t = boundTransforms_[i].target.get();
        if (!t) continue;
        const BoundTransform& bt = boundTransforms_[i];
        if (bt.animatesPosition && bt.animatesRotation) {
            t->SetLocalPositionAndRotation(posAccum_[i], rotAccum_[i]);
        } else if (bt.animatesPosition) {
            t->set_localPosition(posAccum_[i]);
        } else if (bt.animatesRotation) {
            t->set_localRotation(rotAccum_[i]);
        }
    }
}

// ---------------------------------------------------------------- events

void Animator::FireEvents() {
    if (fired_.empty()) return;
    // Handlers may play states or swap the controller: work from a copy.
    std::vector<FiredEvent> batch;
    batch.swap(fired_);
    // A receiver may also destroy this animator at once: the events left go with it.
    const Ref<Animator> self(this);
    Ref<GameObject> owner(&gameObject());
    for (const FiredEvent& f : batch) {
        GameObject* go = owner.get();
        if (!self || !go || go->pendingDestroy()) break;
        if (!go->SendMessage(f.event.functionName, f.event.ArgumentText(), false) && self) {
            ReportOnce(Key(kNoReceiver, AnimatorStringToHash(f.event.functionName)),
                       fmt::format("Animator on '{}': animation event '{}' of clip '{}' has no "
                                   "receiver (no component on the object registers that method).",
                                   go->name(), f.event.functionName, f.clip->name()));
        }
    }
    if (!self) return;
    if (fired_.empty()) fired_.swap(batch);  // keep the capacity
    fired_.clear();
}

}  // namespace engine
