/*
 * Turns control readings into action events. InputActionState::Build compiles an action's bindings
 * into groups, each with its own interactions, and ResolveControls ties them to devices. A changed
 * control enters at OnBindingChanged and passing time at Tick; both let the interactions report
 * transitions, which Apply turns into phases and Fire into callbacks. One interaction at a time,
 * the driver, holds the action. Listeners may rebuild or destroy the state while it runs, so these
 * steps return false to mean that no member may be touched again. InputAction stores the settings
 * and answers its queries from that state.
 */
#include "platform/input/input_action.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_action_map.h"
#include "platform/input/input_action_state.h"
#include "platform/input/input_control.h"
#include "platform/input/input_system.h"
#include "platform/input/name_and_parameters.h"

namespace engine {

const char* ToString(InputActionType type) {
    switch (type) {
        case InputActionType::Value:
            return "Value";
        case InputActionType::Button:
            return "Button";
        case InputActionType::PassThrough:
            return "PassThrough";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// Walks the semicolon-separated list and compares whole names, ignoring case. With groups
// "Keyboard;Gamepad" and group "gamepad", the first piece fails, nine characters are dropped and
// "Gamepad" matches. The argument is one name, not a list, and a binding without groups belongs to
// none.
bool InputBinding::InGroup(std::string_view group) const {
    std::string_view rest = groups;
    while (!rest.empty()) {
        const size_t semi = rest.find(';');
        if (EqualsIgnoreCase(rest.substr(0, semi), group)) return true;
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    return false;
}

// Appends to errors and never clears it, so a caller can gather the problems of several bindings.
// A composite's path names a composite type rather than a control, hence the two separate checks.
// partOfComposite tells whether a composite precedes this binding; it matters only for parts.
void ValidateBinding(const InputBinding& b, bool partOfComposite,
                     std::vector<std::string>& errors) {
    std::string error;
    if (b.isComposite) {
        if (!CreateInputComposite(b.path, &error)) errors.push_back(error);
    } else if (!ValidateControlPath(b.path, &error)) {
        errors.push_back(error);
    }
    if (b.isPartOfComposite && !partOfComposite)
        errors.push_back(
            fmt::format("composite part '{}' ({}) follows no composite", b.name, b.path));
    std::vector<std::string> found;
    ParseInputInteractions(b.interactions, &found);
    ParseInputProcessors(b.processors, &found);
    for (auto& e : found) errors.push_back(fmt::format("{} (binding '{}')", e, b.path));
}

// ---------------------------------------------------------------- state

void InputActionState::Build() {
    // Starts from nothing, so the driver and the indexes held from an earlier build no longer mean
    // anything afterwards. Entries that cannot be parsed are skipped without a message.
    bindings.clear();
    groups.clear();
    actionProcessors = ParseInputProcessors(action.processors_, nullptr);
    const auto actionInteractions = ParseInputInteractions(action.interactions_, nullptr);
    auto cloneActionInteractions = [&](Group& g) {
        for (const auto& i : actionInteractions) g.interactions.push_back(i->Clone());
    };
    // Group 0 is shared by the bindings that have no interactions of their own. It exists even
    // when no binding uses it and has at least one interaction, a default one if the action names
    // none.
    groups.emplace_back();
    cloneActionInteractions(groups[0]);
    if (groups[0].interactions.empty()) {
        if (action.type_ == InputActionType::Button)
            groups[0].interactions.push_back(std::make_unique<DefaultButtonInteraction>());
        else
            groups[0].interactions.push_back(std::make_unique<DefaultValueInteraction>());
    }

    std::optional<std::string> mask;
    if (action.map_) mask = action.map_->EffectiveBindingMask();
    bool compositeOpen = false;
    for (const InputBinding* b : action.bindings()) {
        if (b->isPartOfComposite) {
            // Parts of a composite that was skipped are skipped too; otherwise bindings.back()
            // would be an unrelated binding or would not exist.
            if (!compositeOpen) continue;
            if (mask && !b->InGroup(*mask)) continue;
            Binding& owner = bindings.back();
            Part part;
            part.part = owner.composite->PartIndex(b->name);
            part.path = ParseControlPath(b->path, nullptr);
            if (part.part < 0 || !part.path) continue;
            part.processors = ParseInputProcessors(b->processors, nullptr);
            owner.parts.push_back(std::move(part));
            continue;
        }
        // A non-part binding ends the previous composite even if it is then masked out or fails to
        // parse, so later parts cannot attach to the wrong owner.
        compositeOpen = false;
        Binding rb;
        // The mask is not applied to the composite itself but to each of its parts, so one
        // composite can keep its keyboard parts and lose the others.
        if (b->isComposite) {
            rb.composite = CreateInputComposite(b->path, nullptr);
            if (!rb.composite) continue;
            rb.scratch.resize(rb.composite->partNames().size());
        } else {
            if (mask && !b->InGroup(*mask)) continue;
            rb.path = ParseControlPath(b->path, nullptr);
            if (!rb.path) continue;
        }
        rb.processors = ParseInputProcessors(b->processors, nullptr);
        auto own = ParseInputInteractions(b->interactions, nullptr);
        if (own.empty()) {
            rb.group = 0;
        } else {
            // Interactions keep progress of their own, so a binding with its own list gets a
            // separate group with clones of the action's interactions. Its own come first and
            // therefore see each change first.
            Group g;
            g.interactions = std::move(own);
            cloneActionInteractions(g);
            rb.group = int(groups.size());
            groups.push_back(std::move(g));
        }
        groups[size_t(rb.group)].bindings.push_back(int(bindings.size()));
        compositeOpen = b->isComposite;
        bindings.push_back(std::move(rb));
    }
}

// Each path gives at most one control per device, in device order. The old control pointers are
// dropped everywhere, groups included, since they may belong to devices that are no longer listed.
// Values are left as they were until the next evaluation.
void InputActionState::ResolveControls(const std::vector<InputDevice*>& devices) {
    auto resolve = [&](const std::optional<ControlPath>& path, std::vector<InputControl*>& out) {
        out.clear();
        if (!path) return;
        for (InputDevice* d : devices)
            if (InputControl* c = path->Resolve(*d)) out.push_back(c);
    };
    for (Binding& b : bindings) {
        resolve(b.path, b.controls);
        for (Part& p : b.parts) resolve(p.path, p.controls);
        b.control = nullptr;
    }
    for (Group& g : groups) g.control = nullptr;
}

// Pairs every leaf control with the index of the binding it feeds, the same index that
// OnBindingChanged takes. A leaf shared by two bindings appears once for each.
void InputActionState::CollectSources(std::vector<std::pair<InputControl*, int>>& out) const {
    std::vector<InputControl*> leaves;
    for (size_t i = 0; i < bindings.size(); ++i) {
        leaves.clear();
        for (InputControl* c : bindings[i].controls) c->CollectSources(leaves);
        for (const Part& p : bindings[i].parts)
            for (InputControl* c : p.controls) c->CollectSources(leaves);
        for (InputControl* leaf : leaves) out.emplace_back(leaf, int(i));
    }
}

// Computes a binding's value and names the control responsible for it, or null when nothing is
// resolved. The binding's processors run before the action's.
InputValue InputActionState::Evaluate(Binding& b, InputControl** control) {
    InputValue value;
    *control = nullptr;
    if (b.composite) {
        // Slots start at 0 and keep the maximum, so two keys on one part act as one: readings of 0
        // and 1 give 1. A negative reading cannot lower a slot.
        std::fill(b.scratch.begin(), b.scratch.end(), 0.0f);
        float best = 0.0f;
        for (const Part& p : b.parts) {
            for (InputControl* c : p.controls) {
                const float v = ApplyProcessors(p.processors, c->ReadValue()).AsFloat();
                float& slot = b.scratch[size_t(p.part)];
                slot = std::max(slot, v);
                // The first control is taken whatever it reads, so a composite at rest still
                // reports one; after that only a strictly larger reading replaces it.
                if (!*control || v > best) {
                    best = v;
                    *control = c;
                }
            }
        }
        value = ApplyProcessors(b.processors, b.composite->Evaluate(b.scratch));
    } else {
        bool have = false;
        for (InputControl* c : b.controls) {
            const InputValue v = ApplyProcessors(b.processors, c->ReadValue());
            // Processors run before the comparison, so a control inside a dead zone, for example,
            // loses to one that is really moved. On a tie the earlier control stays.
            if (!have || v.magnitude() > value.magnitude()) {
                value = v;
                *control = c;
                have = true;
            }
        }
    }
    return ApplyProcessors(actionProcessors, value);
}

// The first binding overwrites the old value unconditionally; without that, the group could rise
// but never fall back. Among equals the earlier binding wins.
void InputActionState::UpdateGroup(Group& g) {
    bool have = false;
    for (int i : g.bindings) {
        const Binding& b = bindings[size_t(i)];
        if (!have || b.value.magnitude() > g.value.magnitude()) {
            g.value = b.value;
            g.control = b.control;
            have = true;
        }
    }
}

void InputActionState::TrackPress() {
    float actuation = 0.0f;
    for (const Group& g : groups) actuation = std::max(actuation, g.value.magnitude());
    const bool now = pressed ? actuation >= InputInteraction::kDefaultPressPoint *
                                                InputInteraction::kReleaseFraction
                             : actuation >= InputInteraction::kDefaultPressPoint;
    if (now == pressed) return;
    pressed = now;
    // Without a system the stamp is 0, which the WasPressedThisFrame family reads as "never".
    const uint64_t update = system ? system->updateCount() : 0;
    (now ? pressedUpdate : releasedUpdate) = update;
}

// Takes the present values as the baseline without reporting anything. Because lastFed equals the
// value, a key already held produces no event until it changes, unless the initial check in Tick
// is pending. The press state is set without a stamp, so it does not count as pressed this frame.
void InputActionState::SampleSilently() {
    for (Binding& b : bindings) b.value = Evaluate(b, &b.control);
    for (Group& g : groups) {
        UpdateGroup(g);
        g.lastFed = g.value;
        g.fed = false;
    }
    float actuation = 0.0f;
    for (const Group& g : groups) actuation = std::max(actuation, g.value.magnitude());
    pressed = actuation >= InputInteraction::kDefaultPressPoint;
}

// Returns false when a listener rebuilt or destroyed the state; the caller must then stop using
// it. True also covers the case where nothing was fed.
bool InputActionState::OnBindingChanged(int binding, double now) {
    Binding& b = bindings[size_t(binding)];
    b.value = Evaluate(b, &b.control);
    Group& g = groups[size_t(b.group)];
    UpdateGroup(g);
    TrackPress();
    // A binding can change without altering its group: if one key holds the group at 1, a second
    // key going to 1 leaves the value equal and the interactions are not disturbed.
    if (g.value == g.lastFed) return true;
    g.lastFed = g.value;
    return Feed(b.group, true, now);
}

// Offers the group's value to its interactions in order and applies what each reports before
// asking the next, so an earlier one can become the driver first.
bool InputActionState::Feed(int group, bool changed, double now) {
    InteractionOutput out;
    Group& g = groups[size_t(group)];
    g.fed = true;
    const float actuation = g.value.magnitude();
    for (size_t i = 0; i < g.interactions.size(); ++i) {
        out.Clear();
        InputInteraction& interaction = *groups[size_t(group)].interactions[i];
        interaction.Process(actuation, changed, now, out);
        if (out.count() == 0) continue;
        if (!Apply(group, interaction, out, now)) return false;
    }
    return true;
}

// Advances interactions that depend on time, such as a hold that completes while no control
// changes. Returns false under the same condition as OnBindingChanged.
bool InputActionState::Tick(double now) {
    if (pendingInitialCheck) {
        // Cleared before any callback can run, so the check happens once even if a listener ends
        // this call early.
        pendingInitialCheck = false;
        for (Binding& b : bindings) b.value = Evaluate(b, &b.control);
        for (size_t gi = 0; gi < groups.size(); ++gi) {
            if (groups[gi].fed) continue;  // this frame's events got there first
            UpdateGroup(groups[gi]);
            groups[gi].lastFed = groups[gi].value;
            // Only an actuated group is fed: the check reports controls already held, and one at
            // rest has nothing to start.
            if (groups[gi].value.magnitude() > 0.0f && !Feed(int(gi), true, now)) return false;
        }
    }
    InteractionOutput out;
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        for (size_t i = 0; i < groups[gi].interactions.size(); ++i) {
            out.Clear();
            InputInteraction& interaction = *groups[gi].interactions[i];
            interaction.Tick(now, out);
            if (out.count() == 0) continue;
            if (!Apply(int(gi), interaction, out, now)) return false;
        }
    }
    return true;
}

// Runs the reported transitions through the phase machine. A lasting press goes Waiting, Started,
// Performed and stays there until Canceled returns it to Waiting. The phase is set before each
// Fire so that listeners see it, and the driver is released only afterwards, so the value they
// read is still the driving group's.
bool InputActionState::Apply(int group, const InputInteraction& source,
                             const InteractionOutput& out, double now) {
    for (int k = 0; k < out.count(); ++k) {
        const auto t = out[k];
        // Tested for each transition, because an earlier one in the same output may have taken or
        // released the driver.
        if (driver && driver != &source) continue;  // another interaction holds the action
        switch (t.phase) {
            case InputActionPhase::Started:
                if (phase != InputActionPhase::Waiting) break;
                driver = &source;
                driverGroup = group;
                startTime = now;
                phase = InputActionPhase::Started;
                if (!Fire(InputActionPhase::Started, group, &source, now)) return false;
                break;
            case InputActionPhase::Performed:
                if (phase == InputActionPhase::Waiting) {
                    // Performing from rest implies the start.
                    driver = &source;
                    driverGroup = group;
                    startTime = now;
                    phase = InputActionPhase::Started;
                    if (!Fire(InputActionPhase::Started, group, &source, now)) return false;
                }
                phase = InputActionPhase::Performed;
                if (!Fire(InputActionPhase::Performed, group, &source, now)) return false;
                // A momentary perform goes straight back to rest with no canceled event. With
                // stayPerformed the driver is kept, and it may perform again without a new start.
                if (!t.stayPerformed) {
                    phase = InputActionPhase::Waiting;
                    driver = nullptr;
                    driverGroup = -1;
                }
                break;
            case InputActionPhase::Canceled:
                if (phase != InputActionPhase::Started && phase != InputActionPhase::Performed)
                    break;
                phase = InputActionPhase::Canceled;
                if (!Fire(InputActionPhase::Canceled, group, &source, now)) return false;
                phase = InputActionPhase::Waiting;
                driver = nullptr;
                driverGroup = -1;
                break;
            default:
                break;
        }
    }
    return true;
}

// Builds the context, stamps the update and calls the action's listeners, then the map's. Returns
// false if a listener destroyed the state or changed its generation.
bool InputActionState::Fire(InputActionPhase firedPhase, int group, const InputInteraction* source,
                            double now) {
    InputAction::CallbackContext ctx;
    ctx.action_ = &action;
    ctx.phase_ = firedPhase;
    const Group& g = groups[size_t(group)];
    ctx.control_ = g.control;
    // A default interaction is hidden, so listeners see null unless an interaction was configured.
    ctx.interaction_ = source && !source->isDefault() ? source : nullptr;
    ctx.value_ = g.value;
    ctx.time_ = now;
    ctx.startTime_ = startTime;
    const uint64_t update = system ? system->updateCount() : 0;
    InputAction::Event* event = &action.started;
    switch (firedPhase) {
        case InputActionPhase::Started:
            startedUpdate = update;
            break;
        case InputActionPhase::Performed:
            performedUpdate = update;
            event = &action.performed;
            break;
        default:
            canceledUpdate = update;
            event = &action.canceled;
            break;
    }
    // The record lives on the stack and links to the one of an enclosing Fire, so its destroyed
    // flag can still be read when the state itself is gone.
    const uint64_t before = generation;
    Firing firing{firing_};
    firing_ = &firing;
    // Unlinks the record on every exit, exceptions included, but not after destruction, when top
    // would refer to freed memory.
    struct Pop {
        Firing& f;
        Firing*& top;
        ~Pop() {
            if (!f.destroyed) top = f.outer;
        }
    } pop{firing, firing_};
    event->Invoke(ctx);
    // The flag must be tested first, since generation is a member of the state that may no longer
    // exist.
    if (firing.destroyed || before != generation) return false;
    if (action.map_) action.map_->actionTriggered.Invoke(ctx);
    return !firing.destroyed && before == generation;
}

// Returns interactions and phase to rest without telling listeners. Values and the press state are
// kept.
void InputActionState::Reset() {
    for (Group& g : groups)
        for (auto& i : g.interactions) i->Reset();
    phase = InputActionPhase::Waiting;
    driver = nullptr;
    driverGroup = -1;
}

// Reports canceled for an action in progress, with no interaction in the context. The phase is
// left at Canceled and the driver set; Reset brings both back to rest.
bool InputActionState::CancelInProgress(double now) {
    if ((phase == InputActionPhase::Started || phase == InputActionPhase::Performed) &&
        driverGroup >= 0) {
        const int group = driverGroup;
        phase = InputActionPhase::Canceled;
        return Fire(InputActionPhase::Canceled, group, nullptr, now);
    }
    return true;
}

// ---------------------------------------------------------------- action

InputAction::InputAction(std::string name, InputActionType type, std::string binding,
                         std::string interactions, std::string processors,
                         std::string expectedControlType)
    : name_(std::move(name)),
      type_(type),
      expectedControlType_(std::move(expectedControlType)),
      interactions_(std::move(interactions)),
      processors_(std::move(processors)),
      state_(std::make_unique<InputActionState>(*this)) {
    // Problems are only logged: the action is still created with the strings as given.
    for (auto& e : [&] {
             std::vector<std::string> found;
             ParseInputInteractions(interactions_, &found);
             ParseInputProcessors(processors_, &found);
             return found;
         }())
        Debug::LogError(fmt::format("Input action '{}': {}", name_, e));
    if (!binding.empty()) AddBinding(std::move(binding));
}

InputAction::~InputAction() {
    if (enabled_ && state_->system) state_->system->UnregisterAction(*this, false);
}

// For an action in a map, picks its bindings out of the map's shared list. Parts are taken by
// position after their composite, whatever action they name. The pointers refer into the list
// itself, so adding a binding can invalidate them.
std::vector<const InputBinding*> InputAction::bindings() const {
    std::vector<const InputBinding*> out;
    const std::vector<InputBinding>& all = map_ ? map_->bindings() : ownBindings_;
    bool inComposite = false;
    for (const InputBinding& b : all) {
        if (b.isPartOfComposite) {
            if (inComposite) out.push_back(&b);
            continue;
        }
        // Names match without regard to case, ids exactly, with or without braces: the id "7f" is
        // met by "7f" and "{7f}".
        const bool mine = map_ == nullptr || EqualsIgnoreCase(b.action, name_) ||
                          (!id_.empty() && (b.action == id_ || b.action == "{" + id_ + "}"));
        inComposite = mine && b.isComposite;
        if (mine) out.push_back(&b);
    }
    return out;
}

// A faulty binding is logged but stored all the same. The reference points into a vector and lasts
// only until the next binding is added.
InputBinding& InputAction::AddBinding(std::string path, std::string interactions,
                                      std::string processors, std::string groups) {
    InputBinding b;
    b.path = std::move(path);
    b.interactions = std::move(interactions);
    b.processors = std::move(processors);
    b.groups = std::move(groups);
    b.action = name_;
    std::vector<std::string> errors;
    ValidateBinding(b, false, errors);
    for (auto& e : errors) Debug::LogError(fmt::format("Input action '{}': {}", name_, e));
    if (map_) return map_->AddBindingUnchecked(std::move(b));
    ownBindings_.push_back(std::move(b));
    return ownBindings_.back();
}

void InputAction::AddCompositeBinding(std::string composite,
                                      const std::vector<std::pair<std::string, std::string>>& parts,
                                      std::string interactions, std::string processors) {
    std::vector<InputBinding> list;
    InputBinding head;
    head.path = std::move(composite);
    head.name = head.path;
    head.interactions = std::move(interactions);
    head.processors = std::move(processors);
    head.action = name_;
    head.isComposite = true;
    list.push_back(head);
    for (const auto& [part, path] : parts) {
        InputBinding b;
        b.name = part;
        b.path = path;
        b.action = name_;
        b.isPartOfComposite = true;
        list.push_back(b);
    }
    std::vector<std::string> errors;
    for (size_t i = 0; i < list.size(); ++i) ValidateBinding(list[i], true, errors);
    // Part names can be checked only against a known composite; an unknown one has already been
    // reported by ValidateBinding.
    if (auto c = CreateInputComposite(list[0].path, nullptr)) {
        for (size_t i = 1; i < list.size(); ++i)
            if (c->PartIndex(list[i].name) < 0)
                errors.push_back(
                    fmt::format("composite '{}' has no part '{}'", list[0].path, list[i].name));
    }
    for (auto& e : errors) Debug::LogError(fmt::format("Input action '{}': {}", name_, e));
    // Stored in one run with the composite first, because parts belong to the composite they
    // follow.
    for (auto& b : list) {
        if (map_)
            map_->AddBindingUnchecked(std::move(b));
        else
            ownBindings_.push_back(std::move(b));
    }
}

// Does nothing when already enabled. enabled_ is not set here but left to the input system that
// takes the registration.
void InputAction::Enable() {
    if (enabled_) return;
    World* world = World::currentOrNull();
    if (!world) {
        Debug::LogError(
            fmt::format("Input action '{}' cannot be enabled without a current world.", name_));
        return;
    }
    world->GetSubsystem<InputSystem>().RegisterAction(*this);
}

void InputAction::Disable() {
    if (!enabled_) return;
    if (state_->system) state_->system->UnregisterAction(*this, true);
}

InputActionPhase InputAction::phase() const {
    return enabled_ ? state_->phase : InputActionPhase::Disabled;
}

// With group 0 at 0.3 and group 1 at 0.9, the result is 0.9 while nothing drives the action, but
// 0.3 while group 0 does.
InputValue InputAction::ReadValueRaw() const {
    if (!enabled_ || state_->groups.empty()) return {};
    if (state_->driverGroup >= 0) return state_->groups[size_t(state_->driverGroup)].value;
    const InputValue* best = &state_->groups[0].value;
    for (const auto& g : state_->groups)
        if (g.value.magnitude() > best->magnitude()) best = &g.value;
    return *best;
}

namespace {
// Logs once per state, shared by the action and its callback contexts, so a listener reading every
// frame does not flood the log.
void WarnConversion(InputActionState& state, const InputValue& v, const char* wanted) {
    if (state.warnedConversion) return;
    state.warnedConversion = true;
    Debug::LogError(fmt::format("Input action '{}' holds a {} value; read as {} it converts.",
                                state.action.name(), v.isVector ? "Vector2" : "float", wanted));
}
}  // namespace

template <>
float InputAction::ReadValue<float>() const {
    const InputValue v = ReadValueRaw();
    if (v.isVector) WarnConversion(*state_, v, "float");
    return v.AsFloat();
}

template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    const InputValue v = ReadValueRaw();
    // A disabled or unbound action returns a default value that says nothing about its kind, so it
    // gives no warning.
    if (!v.isVector && enabled_ && !state_->bindings.empty()) WarnConversion(*state_, v, "Vector2");
    return v.AsVector2();
}

// A plain threshold without the lower release point of TrackPress: a value slightly under the
// press point reads as not pressed here although no release has been recorded yet.
bool InputAction::IsPressed() const {
    return ReadValueRaw().magnitude() >= InputInteraction::kDefaultPressPoint;
}

// Compares update numbers, so the answer holds for the whole update and needs no clearing. A press
// and a release within one update make both queries true.
bool InputAction::WasPressedThisFrame() const {
    return enabled_ && state_->system && state_->pressedUpdate == state_->system->updateCount() &&
           state_->pressedUpdate != 0;
}

bool InputAction::WasReleasedThisFrame() const {
    return enabled_ && state_->system && state_->releasedUpdate == state_->system->updateCount() &&
           state_->releasedUpdate != 0;
}

bool InputAction::WasPerformedThisFrame() const {
    return enabled_ && state_->system && state_->performedUpdate == state_->system->updateCount() &&
           state_->performedUpdate != 0;
}

InputControl* InputAction::activeControl() const {
    if (!enabled_ || state_->driverGroup < 0) return nullptr;
    return state_->groups[size_t(state_->driverGroup)].control;
}

// Lists composite parts too; a control reached through two bindings appears twice.
std::vector<InputControl*> InputAction::controls() const {
    std::vector<InputControl*> out;
    if (!enabled_) return out;
    for (const auto& b : state_->bindings) {
        out.insert(out.end(), b.controls.begin(), b.controls.end());
        for (const auto& p : b.parts) out.insert(out.end(), p.controls.begin(), p.controls.end());
    }
    return out;
}

template <>
float InputAction::CallbackContext::ReadValue<float>() const {
    // Reads the value captured when the event fired, not the action's present one.
    if (value_.isVector && action_) WarnConversion(*action_->state_, value_, "float");
    return value_.AsFloat();
}

template <>
Vector2 InputAction::CallbackContext::ReadValue<Vector2>() const {
    if (!value_.isVector && action_) WarnConversion(*action_->state_, value_, "Vector2");
    return value_.AsVector2();
}

bool InputAction::CallbackContext::ReadValueAsButton() const {
    return value_.magnitude() >= InputInteraction::kDefaultPressPoint;
}

}  // namespace engine
