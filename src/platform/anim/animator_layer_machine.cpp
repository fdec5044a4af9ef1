/*
 * Runs the layers one after another, each through the same steps: enter the default state or apply
 * the waiting request, step what plays, finish a blend whose time is up, look for a new transition
 * if no blend is running, then report the update hooks. A step leaves behind the window from
 * prevTime to time, which event collection and the exit time test both read. A hook may destroy
 * the owner and this machine with it, so the bool handed up from RunHook to Advance means "still
 * alive", and a false is returned at once without touching a member.
 */
#include "platform/anim/animator_layer_machine.h"

#include <cmath>

namespace engine {

namespace {

// More loops than this in one update fire only the last ones' events (a guard against a tiny clip
// and a long frame, not a case real content meets).
constexpr double kMaxLoopsPerUpdate = 1000.0;

// Recognises kKeepTime. A finite negative time does not match and counts as an ordinary start
// time.
bool IsNegInf(float v) {
    return std::isinf(v) && v < 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- binding

void AnimatorLayerMachine::Bind(const AnimatorController* graph,
                                std::vector<std::vector<std::shared_ptr<AnimationClip>>> clips,
                                bool keepStates) {
    // Just the pointer is kept, so the controller has to outlive its use here.
    graph_ = graph;
    slots_.clear();
    // Running totals with a leading 0: layers of 3 and 2 states give {0, 3, 5}, so layer 1 begins
    // at slot 3 and has 5 - 3 = 2 states.
    slotStart_.assign(1, 0);
    for (auto& layerClips : clips) {
        for (auto& clip : layerClips) {
            // Read before the move below empties `clip`. Starting from the present revision means
            // that only later edits are reported.
            const unsigned revision = clip ? clip->revision() : 0;
            slots_.push_back(Slot{std::move(clip), revision, false});
        }
        slotStart_.push_back(slots_.size());
    }
    edited_.clear();
    if (!graph_) {
        layers_.clear();
        return;
    }
    // Layers remember states by index, so keepStates is the caller's word that the indices mean
    // the same in the new graph. A different layer count starts over regardless.
    if (!keepStates || layers_.size() != graph_->layers().size()) Reset();
}

// Runs no hooks: what was playing gets no exit, and the default state is entered by the next
// AdvanceLayer because `started` is false again. The first layer gets full weight whatever its
// defaultWeight says.
void AnimatorLayerMachine::Reset() {
    if (!graph_) return;
    const auto& layers = graph_->layers();
    layers_.assign(layers.size(), Layer{});
    for (size_t i = 0; i < layers.size(); ++i)
        layers_[i].weight = i == 0 ? 1.0f : layers[i].defaultWeight;
}

// Empties the layers' requests into the result, so the owner can hand them back through SetPending
// after a Bind that starts over.
std::vector<std::pair<size_t, AnimatorLayerMachine::Request>> AnimatorLayerMachine::TakePending() {
    std::vector<std::pair<size_t, Request>> pending;
    for (size_t l = 0; l < layers_.size(); ++l) {
        if (layers_[l].pending) pending.emplace_back(l, *layers_[l].pending);
        layers_[l].pending.reset();
    }
    return pending;
}

// ---------------------------------------------------------------- reading

const AnimatorState& AnimatorLayerMachine::StateAt(size_t l, size_t state) const {
    NBA_ASSERT(l < graph_->layers().size() && state < graph_->layers()[l].states.size());
    return *graph_->layers()[l].states[state];
}

double AnimatorLayerMachine::LengthOf(size_t l, size_t state) const {
    const auto& clip = SlotAt(l, state).clip;
    return clip ? double(clip->length()) : 1.0;  // a state without a clip runs a one-second cycle
}

bool AnimatorLayerMachine::Looping(size_t l, size_t state) const {
    const auto& clip = SlotAt(l, state).clip;
    return clip && clip->isLooping();
}

// The two factors multiply: speed 2 with a parameter of 0.5 plays at normal rate. A negative
// product plays the state backwards.
double AnimatorLayerMachine::SpeedOf(size_t l, size_t state) const {
    const AnimatorState& s = StateAt(l, state);
    return double(s.speed()) * double(params_.FloatOr(s.speedParameterIndex(), 1.0f));
}

// fmod keeps the sign of its dividend, so a time before 0 is shifted up by one length: -0.5 in a
// looping 2 s clip becomes 1.5. The length test comes first because fmod by zero gives NaN.
double AnimatorLayerMachine::ClipTime(size_t l, const StatePlay& play) const {
    const double len = LengthOf(l, play.state);
    if (len <= 0.0) return 0.0;
    if (Looping(l, play.state)) {
        const double t = std::fmod(play.time, len);
        return t < 0.0 ? t + len : t;
    }
    return std::clamp(play.time, 0.0, len);
}

AnimatorStateInfo AnimatorLayerMachine::InfoFor(size_t l, const StatePlay& play) const {
    AnimatorStateInfo info;
    if (play.state == kNoState) return info;
    const AnimatorState& s = StateAt(l, play.state);
    const double len = LengthOf(l, play.state);
    info.valid = true;
    info.shortNameHash = s.nameHash();
    info.fullPathHash = s.fullPathHash();
    info.tagHash = AnimatorStringToHash(s.tag());
    info.length = float(len);
    // Not wrapped, so the whole part counts finished loops: 5 s into a 2 s clip reads 2.5. A clip
    // without length reads as finished.
    info.normalizedTime = len > 0.0 ? float(play.time / len) : 1.0f;
    info.speed = s.speed();
    info.speedMultiplier = params_.FloatOr(s.speedParameterIndex(), 1.0f);
    info.loop = Looping(l, play.state);
    return info;
}

AnimatorStateInfo AnimatorLayerMachine::CurrentInfo(size_t l) const {
    const Layer& L = layers_[l];
    if (!L.started) {
        // Not updated yet: the default state, at its start.
        StatePlay p;
        const auto& layer = graph_->layers()[l];
        p.state = layer.states.empty() ? kNoState : StateIndex(layer.defaultState);
        return InfoFor(l, p);
    }
    return InfoFor(l, L.current);
}

AnimatorStateInfo AnimatorLayerMachine::NextInfo(size_t l) const {
    const Layer& L = layers_[l];
    return L.inTransition ? InfoFor(l, L.next) : AnimatorStateInfo{};
}

// ---------------------------------------------------------------- update

bool AnimatorLayerMachine::Advance(double delta, bool collectEvents, const HookHandler& hooks) {
    collectEvents_ = collectEvents;
    hooks_ = &hooks;
    for (size_t l = 0; l < layers_.size(); ++l)
        if (!AdvanceLayer(l, delta)) return false;  // the owner is gone, and this machine with it
    // Reached only while the machine is alive; after a false above, even this write would touch a
    // destroyed object.
    hooks_ = nullptr;
    return true;
}

bool AnimatorLayerMachine::AdvanceLayer(size_t l, double delta) {
    Layer& L = layers_[l];
    const auto& layer = graph_->layers()[l];
    if (layer.states.empty()) return true;
    if (!L.started) {
        // With a request waiting, the default state is skipped and gets no enter or exit hook.
        L.started = true;
        const int last = int(layer.states.size()) - 1;
        if (!L.pending &&
            !EnterCurrent(l, StateIndex(std::clamp(layer.defaultState, 0, last)), 0.0))
            return false;
    }
    if (L.pending) {
        // Copied and cleared before it is applied, so a request set by a hook meanwhile stays
        // waiting for the next update.
        const Request r = *L.pending;
        L.pending.reset();
        if (!ApplyRequest(l, r)) return false;
    }
    // The steps below look up slots by this index, so a layer playing nothing stops here.
    if (L.current.state == kNoState) return true;

    Step(l, L.current, delta);
    if (L.inTransition) {
        Step(l, L.next, delta);
        // Counts the size of the delta without state speeds, so a blend also ends when time runs
        // backwards: 0.25 s at -0.1 s a step ends on the third step.
        L.elapsed += std::fabs(delta);
        if (L.elapsed >= L.duration) {
            // The old state must get its exit before it is overwritten. The incoming one had its
            // enter hook when the blend began, so none is sent here, and it keeps its step window
            // for the transition test below.
            if (!RunHook(Hook::kExit, l, L.current)) return false;
            L.current = L.next;
            L.inTransition = false;
        }
    }
    // Conditions cannot interrupt a running blend; only a request can. A blend that ended just
    // above may be followed by a new transition in the same update.
    if (!L.inTransition && !EvaluateTransitions(l)) return false;

    if (!RunHook(Hook::kUpdate, l, L.current)) return false;
    return !L.inTransition || RunHook(Hook::kUpdate, l, L.next);
}

bool AnimatorLayerMachine::ApplyRequest(size_t l, const Request& r) {
    Layer& L = layers_[l];
    // Dropping a request for a state the layer lacks still returns true, since false is reserved
    // for a lost owner.
    if (r.state == kNoState || r.state >= StateCount(l)) return true;
    const double len = LengthOf(l, r.state);
    if (!r.crossFade) {
        double start = 0.0;
        if (IsNegInf(r.time)) {
            // During a blend the request goes through even for the source state, which then
            // restarts at 0.
            if (L.current.state == r.state && !L.inTransition)
                return true;  // already playing: go on
        } else {
            start = double(r.time) * len;
        }
        // A Play cuts a blend short, so both its states are left: the incoming one first, then the
        // current one.
        if (L.inTransition) {
            if (!RunHook(Hook::kExit, l, L.next)) return false;
            L.inTransition = false;
        }
        if (L.current.state != kNoState && !RunHook(Hook::kExit, l, L.current)) return false;
        return EnterCurrent(l, r.state, start);
    }
    // Relative durations are fractions of the source's length, relative offsets of the target's.
    // From a 2 s to a 4 s clip, duration 0.25 and offset 0.5 blend for 0.5 s and start at 2 s.
    // With no source, the target's length stands in.
    const double sourceLen = L.current.state != kNoState ? LengthOf(l, L.current.state) : len;
    const double duration = r.fixedDuration ? double(r.duration) : double(r.duration) * sourceLen;
    const double offset = r.fixedOffset ? double(r.offset) : double(r.offset) * len;
    return BeginTransition(l, r.state, duration, offset);
}

void AnimatorLayerMachine::Step(size_t l, StatePlay& play, double delta) {
    Slot& slot = SlotAt(l, play.state);
    const auto& clip = slot.clip;
    // Noticed when play steps through the state, not when the edit happens. Storing the new
    // revision keeps the same edit from being listed again next step.
    if (clip && clip->revision() != slot.revision) {
        slot.revision = clip->revision();
        edited_.emplace_back(l, play.state);
    }
    // The window excludes its start, so a point on the border of two steps counts once. The first
    // step after entry includes it, or an event exactly at the entry time would be missed.
    play.prevTime = play.time;
    play.inclusive = play.fresh;
    play.fresh = false;
    play.time += delta * SpeedOf(l, play.state);
    // Backward play stops at the start. There is no upper limit, because exit times beyond 1 need
    // the time to run past the end.
    if (!Looping(l, play.state) && play.time < 0.0) play.time = 0.0;
    if (collectEvents_ && clip && !clip->events().empty()) CollectEvents(l, play);
}

// Fired events hold shared ownership of their clip, so they can be read after the update even if
// other clips are bound by then. Forward play fires in list order, backward play in reverse.
void AnimatorLayerMachine::CollectEvents(size_t l, const StatePlay& play) {
    const std::shared_ptr<AnimationClip>& owner = SlotAt(l, play.state).clip;
    const AnimationClip& clip = *owner;
    const auto& events = clip.events();
    const double len = clip.length();
    const double from = play.prevTime;
    const double to = play.time;
    auto fire = [&](const AnimationEvent& e) { fired_.push_back({owner, e}); };

    if (len <= 0.0) {
        // A clip without length passes all its events at once, when entered.
        if (play.inclusive)
            for (const auto& e : events) fire(e);
        return;
    }
    // Forward from 1.0 to 1.5 takes an event at 1.5 but leaves one at 1.0 to the step before.
    // Backward play mirrors this.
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
        // k runs over the loops the window touches. With len 2, from 3.5 to 6.2 gives k = 1 to 3;
        // an event at 0.5 is tried at 2.5, 4.5 and 6.5, and only 4.5 fires.
        const double start = std::max(from, to - kMaxLoopsPerUpdate * len);
        for (double k = std::floor(start / len); k <= std::floor(to / len); k += 1.0)
            for (const auto& e : events)
                if (const double t = double(e.time) + k * len; inWindow(t) && t >= start) fire(e);
    } else {
        // The loops count down, below zero too: with len 2, from 0.5 to -0.5 visits k = 0 and -1,
        // and an event at 1.8 fires at -0.2.
        const double start = std::min(from, to + kMaxLoopsPerUpdate * len);
        for (double k = std::floor(start / len); k >= std::floor(to / len); k -= 1.0)
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (const double t = double(it->time) + k * len; inWindow(t) && t <= start)
                    fire(*it);
    }
}

// Asks whether the last step passed the exit point, not whether play is beyond it, so the answer
// is true only in the step that crosses it.
bool AnimatorLayerMachine::ExitTimeReached(size_t l, const StatePlay& play, float exitTime) const {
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
    // From 1 up, the exit point is a single moment in unwrapped time: 2.5 is passed halfway
    // through the third loop and does not come round again.
    if (e >= 1.0) return passed(e);
    // Below one clip length the exit point comes round on every loop.
    double k = std::max(0.0, std::ceil(prevN - e));
    // k is the first loop whose point is not before prevN. A point exactly at prevN belongs to the
    // step before, so the next loop is tried: e = 0.25, prevN = 1.25 and curN = 2.3 fail at 1.25
    // and pass at 2.25.
    if (!passed(e + k)) k += 1.0;
    return passed(e + k);
}

bool AnimatorLayerMachine::TransitionPasses(size_t l, const AnimatorStateTransition& t,
                                            const StatePlay& play) const {
    if (!t.usable()) return false;
    // With neither an exit time nor a condition, nothing could set it off, so it is not taken.
    if (!t.hasExitTime && t.conditions().empty()) return false;
    if (t.hasExitTime && !ExitTimeReached(l, play, t.exitTime)) return false;
    const auto& conditions = t.conditions();
    const auto& indices = t.conditionParameters();
    // The two lists are read in parallel, one parameter index per condition. All conditions have
    // to hold.
    if (indices.size() != conditions.size()) return false;
    const auto& defs = graph_->parameters();
    for (size_t i = 0; i < conditions.size(); ++i) {
        const AnimatorCondition& c = conditions[i];
        const size_t p = static_cast<size_t>(indices[i]);  // a resolved transition's are valid
        const AnimatorParameters::Value& v = params_[p];
        const bool isInt = defs[p].type == AnimatorControllerParameterType::Int;
        // Greater and Less compare an Int against the unrounded threshold, while Equals and
        // NotEqual round it: for 2.6, an Int of 3 is both greater and equal.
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

// List order is priority: the first transition that passes wins, and those from any state are
// tried before the current state's own.
bool AnimatorLayerMachine::EvaluateTransitions(size_t l) {
    Layer& L = layers_[l];
    const auto& layer = graph_->layers()[l];
    const AnimatorStateTransition* chosen = nullptr;
    for (const auto& t : layer.anyStateTransitions) {
        if (StateIndex(t->destinationIndex()) == L.current.state && !t->canTransitionToSelf)
            continue;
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
    const auto& defs = graph_->parameters();
    // Triggers tested by transitions that were not chosen stay set. The parameters are shared by
    // all layers, so a layer updated later in the same pass finds this trigger already spent.
    for (const int index : chosen->conditionParameters()) {
        const size_t p = static_cast<size_t>(index);
        if (defs[p].type == AnimatorControllerParameterType::Trigger) params_[p].b = false;
    }
    const size_t dest = StateIndex(chosen->destinationIndex());
    const double sourceLen = LengthOf(l, L.current.state);
    const double duration =
        chosen->hasFixedDuration ? double(chosen->duration) : double(chosen->duration) * sourceLen;
    return BeginTransition(l, dest, duration, double(chosen->offset) * LengthOf(l, dest));
}

bool AnimatorLayerMachine::BeginTransition(size_t l, size_t state, double durationSeconds,
                                           double offsetSeconds) {
    Layer& L = layers_[l];
    if (L.inTransition) {
        // Interrupted: the state it was heading for becomes the source of the new blend.
        if (!RunHook(Hook::kExit, l, L.current)) return false;
        L.current = L.next;
        L.inTransition = false;
    }
    // Written as a negated test so that NaN, like zero or a negative duration, switches at once,
    // with exit before enter.
    if (L.current.state == kNoState || !(durationSeconds > 0.0)) {
        if (L.current.state != kNoState && !RunHook(Hook::kExit, l, L.current)) return false;
        return EnterCurrent(l, state, offsetSeconds);
    }
    // Equal time and prevTime with `fresh` set make the first step's window begin at the offset
    // and include it. The source's exit hook waits until the blend ends or is cut short.
    L.next = StatePlay{state, offsetSeconds, offsetSeconds, true, false};
    L.inTransition = true;
    L.elapsed = 0.0;
    L.duration = durationSeconds;
    return RunHook(Hook::kEnter, l, L.next);
}

// Overwrites the current play without an exit hook, so callers leaving a state send that first.
bool AnimatorLayerMachine::EnterCurrent(size_t l, size_t state, double time) {
    Layer& L = layers_[l];
    L.current = StatePlay{state, time, time, true, false};
    return RunHook(Hook::kEnter, l, L.current);
}

}  // namespace engine
