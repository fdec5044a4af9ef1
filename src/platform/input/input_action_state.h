#pragma once
// Run-time state of an enabled action (internal to the input library): its bindings resolved to
// controls, grouped by the interactions that watch them, and the phase they drive.
#include <optional>
#include <vector>

#include "platform/input/control_path.h"
#include "platform/input/input_action.h"
#include "platform/input/input_binding_composite.h"
#include "platform/input/input_processor.h"

namespace engine {

class InputDevice;

struct InputActionState {
    // Moves are declared noexcept so vectors of these move (glm's vectors do not say so).
    struct Part {
        Part() = default;
        Part(Part&&) noexcept = default;
        Part& operator=(Part&&) noexcept = default;
        int part = 0;  // index into the composite's part names
        std::optional<ControlPath> path;
        std::vector<InputControl*> controls;
        InputProcessorList processors;
    };
    struct Binding {
        Binding() = default;
        Binding(Binding&&) noexcept = default;
        Binding& operator=(Binding&&) noexcept = default;
        std::optional<ControlPath> path;
        std::vector<InputControl*> controls;
        std::unique_ptr<InputBindingComposite> composite;
        std::vector<Part> parts;
        InputProcessorList processors;
        int group = 0;
        InputValue value;
        InputControl* control = nullptr;
        std::vector<float> scratch;
    };
    // Bindings watched by the same interactions: those without interactions of their own share
    // group 0; a binding with interactions has a group of its own.
    struct Group {
        Group() = default;
        Group(Group&&) noexcept = default;
        Group& operator=(Group&&) noexcept = default;
        std::vector<int> bindings;
        std::vector<std::unique_ptr<InputInteraction>> interactions;
        InputValue value;
        InputControl* control = nullptr;
        InputValue lastFed;
        bool fed = false;  // an interaction has seen a change since the action was enabled
    };

    explicit InputActionState(InputAction& a) : action(a) {}
    // A callback may destroy the action (with the component that holds it): the processing
    // running on it stops there.
    ~InputActionState() {
        for (Firing* f = firing_; f; f = f->outer) f->destroyed = true;
    }
    InputActionState(const InputActionState&) = delete;
    InputActionState& operator=(const InputActionState&) = delete;

    void Build();
    // Finds the controls on the system's devices (again after devices change).
    void ResolveControls(const std::vector<InputDevice*>& devices);
    // Leaves whose writes concern each binding.
    void CollectSources(std::vector<std::pair<InputControl*, int>>& out) const;
    // Takes the controls' current values without reporting anything.
    void SampleSilently();
    // These return false when a callback disabled, re-enabled or destroyed the action: the
    // caller must not touch it again.
    bool OnBindingChanged(int binding, double now);
    // Timers of interactions, and a pending initial state check.
    bool Tick(double now);
    void Reset();
    bool CancelInProgress(double now);

    InputAction& action;
    InputSystem* system = nullptr;
    std::vector<Binding> bindings;
    std::vector<Group> groups;
    InputProcessorList actionProcessors;
    InputActionPhase phase = InputActionPhase::Waiting;
    int driverGroup = -1;
    const InputInteraction* driver = nullptr;
    double startTime = 0.0;
    bool pendingInitialCheck = false;
    uint64_t startedUpdate = 0, performedUpdate = 0, canceledUpdate = 0;
    uint64_t pressedUpdate = 0, releasedUpdate = 0;
    bool pressed = false;
    // Rises on every enable and disable, so a callback that re-enables the action stops the
    // processing that called it.
    uint64_t generation = 0;
    bool warnedConversion = false;

private:
    InputValue Evaluate(Binding& b, InputControl** control);
    void UpdateGroup(Group& g);
    void TrackPress();
    bool Feed(int group, bool changed, double now);
    bool Apply(int group, const InputInteraction& source, const InteractionOutput& out, double now);
    bool Fire(InputActionPhase phase, int group, const InputInteraction* source, double now);

    struct Firing {
        Firing* outer;
        bool destroyed = false;
    };
    Firing* firing_ = nullptr;
};

}  // namespace engine
