#pragma once
// The state machines of an animator's layers: each layer plays a state (and, during a
// transition, the state it blends to), advances it by a delta of clip time, collects the clip
// events that play passed, takes the transitions whose exit time and conditions hold, and applies
// Play and CrossFade requests at its next update. It reads and consumes the parameters it is
// given and needs no world, object or transform: the state hooks go to a handler, so a test
// drives it with a controller and a delta.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_parameters.h"
#include "platform/anim/animator_state_info.h"
#include "platform/core/assert.h"

namespace engine {

class AnimatorLayerMachine {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    static constexpr size_t kNoState = std::numeric_limits<size_t>::max();
    // A state index of the controller (-1: none) as the machine keeps it.
    static constexpr size_t StateIndex(int state) {
        return state < 0 ? kNoState : static_cast<size_t>(state);
    }

    // What one state of a layer plays.
    struct StatePlay {
        size_t state = kNoState;
        double time = 0.0;       // seconds of clip time since the state started, unwrapped
        double prevTime = 0.0;   // before the last step
        bool fresh = false;      // entered and not yet stepped
        bool inclusive = false;  // the last step started at the entry time (which counts as passed)
    };
    // A Play or CrossFade waiting for the layer's next update.
    struct Request {
        bool crossFade = false;
        int stateHash = 0;
        size_t state = kNoState;
        float time = kKeepTime;  // Play: normalized start time; kKeepTime goes on if playing
        float duration = 0.0f;
        bool fixedDuration = true;
        float offset = 0.0f;
        bool fixedOffset = true;
    };
    struct Layer {
        bool started = false;
        StatePlay current, next;
        bool inTransition = false;
        double elapsed = 0.0, duration = 0.0;
        float weight = 1.0f;
        std::optional<Request> pending;

        // How far the transition has blended toward `next` (0 outside one).
        float blend() const {
            return inTransition && duration > 0.0 ? float(std::clamp(elapsed / duration, 0.0, 1.0))
                                                  : 0.0f;
        }
    };
    struct FiredEvent {
        std::shared_ptr<AnimationClip> clip;
        AnimationEvent event;
    };
    enum class Hook { kEnter, kUpdate, kExit };
    // Runs a state's hooks; false when the owner went with them (the update then stops at once
    // and nothing of the machine may be touched again).
    using HookHandler = std::function<bool(Hook, size_t layer, const StatePlay&)>;

    explicit AnimatorLayerMachine(AnimatorParameters& parameters) : params_(parameters) {}

    // Plays `graph`, whose state s of layer l plays clips[l][s] (null: a one-second cycle without
    // events). `keepStates` keeps the layers' states and times (the same state machine); otherwise
    // every layer starts over and the requests waiting are dropped (TakePending first).
    void Bind(const AnimatorController* graph,
              std::vector<std::vector<std::shared_ptr<AnimationClip>>> clips, bool keepStates);
    // Every layer back to its default state, before its first update.
    void Reset();
    std::vector<std::pair<size_t, Request>> TakePending();
    // The states whose hooks the handler wants; the others are not reported (none after Bind).
    void SetHooked(size_t l, size_t state) { SlotAt(l, state).hooked = true; }

    size_t layerCount() const { return layers_.size(); }
    const Layer& layer(size_t l) const { return layers_[l]; }
    void SetWeight(size_t l, float weight) { layers_[l].weight = weight; }
    // The last request of a frame wins.
    void SetPending(size_t l, const Request& r) { layers_[l].pending = r; }
    const std::shared_ptr<AnimationClip>& ClipAt(size_t l, size_t state) const {
        return SlotAt(l, state).clip;
    }

    // Advances every layer by `delta` seconds of clip time (before state speeds); events are
    // collected when `collectEvents`. False when a hook destroyed the owner.
    bool Advance(double delta, bool collectEvents, const HookHandler& hooks);
    // The events passed since the last Take; handing the vector back keeps its capacity.
    std::vector<FiredEvent>& events() { return fired_; }
    // The (layer, state) pairs whose clip was edited since it was bound or last reported, as
    // play stepped through them; the owner binds their curves again and clears the list.
    std::vector<std::pair<size_t, size_t>>& editedClips() { return edited_; }

    // ---- reading
    const AnimatorState& StateAt(size_t l, size_t state) const;
    double LengthOf(size_t l, size_t state) const;
    // The play position within the clip (wrapped for a looping clip, clamped otherwise).
    double ClipTime(size_t l, const StatePlay& play) const;
    AnimatorStateInfo InfoFor(size_t l, const StatePlay& play) const;
    // The current state's info; before the first update, the default state at its start.
    AnimatorStateInfo CurrentInfo(size_t l) const;
    AnimatorStateInfo NextInfo(size_t l) const;

private:
    // What the machine keeps for one state of a layer. The states of all layers lie in one
    // vector, so a frame's play reads one block per animator.
    struct Slot {
        std::shared_ptr<AnimationClip> clip;
        unsigned revision = 0;  // of the clip as last bound
        bool hooked = false;
    };
    size_t StateCount(size_t l) const { return slotStart_[l + 1] - slotStart_[l]; }
    const Slot& SlotAt(size_t l, size_t state) const {
        NBA_ASSERT(l + 1 < slotStart_.size() && state < StateCount(l));
        return slots_[slotStart_[l] + state];
    }
    Slot& SlotAt(size_t l, size_t state) {
        NBA_ASSERT(l + 1 < slotStart_.size() && state < StateCount(l));
        return slots_[slotStart_[l] + state];
    }

    bool AdvanceLayer(size_t l, double delta);
    bool ApplyRequest(size_t l, const Request& r);
    void Step(size_t l, StatePlay& play, double delta);
    void CollectEvents(size_t l, const StatePlay& play);
    bool EvaluateTransitions(size_t l);
    bool TransitionPasses(size_t l, const AnimatorStateTransition& t, const StatePlay& play) const;
    bool ExitTimeReached(size_t l, const StatePlay& play, float exitTime) const;
    bool BeginTransition(size_t l, size_t state, double durationSeconds, double offsetSeconds);
    bool EnterCurrent(size_t l, size_t state, double time);
    // Inline: it runs for every state each frame, and most states have no hooks.
    bool RunHook(Hook which, size_t l, const StatePlay& play) {
        if (play.state == kNoState || !SlotAt(l, play.state).hooked || !hooks_ || !*hooks_)
            return true;
        return (*hooks_)(which, l, play);
    }
    double SpeedOf(size_t l, size_t state) const;
    bool Looping(size_t l, size_t state) const;

    AnimatorParameters& params_;
    const AnimatorController* graph_ = nullptr;
    std::vector<Slot> slots_;
    std::vector<size_t> slotStart_{0};  // layer l's states are slots_[slotStart_[l], [l + 1])
    std::vector<std::pair<size_t, size_t>> edited_;
    std::vector<Layer> layers_;
    std::vector<FiredEvent> fired_;
    bool collectEvents_ = true;
    const HookHandler* hooks_ = nullptr;
};

}  // namespace engine
