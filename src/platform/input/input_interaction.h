#pragma once
// Interactions turn a control's actuation over time into action phases: started, performed and
// canceled. "Hold(duration=0.4,pressPoint=0.5)" performs once held long enough and cancels on an
// early release; "Tap(duration=0.2)" performs on a quick release and cancels when held too long;
// "Press(pressPoint=0.5,behavior=0)" performs on the press. Actions without interactions use the
// default behaviour of their type (a button presses and releases; a value follows the control).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/name_and_parameters.h"

namespace engine {

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };
const char* ToString(InputActionPhase phase);

// What one step of an interaction reports, in order.
class InteractionOutput {
public:
    struct Transition {
        InputActionPhase phase;
        bool stayPerformed;  // performed and still going (ends with a cancel)
    };
    void Started() { Push({InputActionPhase::Started, false}); }
    void Performed() { Push({InputActionPhase::Performed, false}); }
    void PerformedAndStayPerformed() { Push({InputActionPhase::Performed, true}); }
    void Canceled() { Push({InputActionPhase::Canceled, false}); }
    void Clear() { count_ = 0; }
    int count() const { return count_; }
    const Transition& operator[](int i) const { return items_[size_t(i)]; }

private:
    void Push(Transition t) {
        if (count_ < int(items_.size())) items_[size_t(count_++)] = t;
    }
    std::array<Transition, 4> items_{};
    int count_ = 0;
};

class InputInteraction {
public:
    virtual ~InputInteraction() = default;
    virtual std::string_view name() const = 0;
    // The built-in behaviour of an action without interactions (reported as no interaction).
    virtual bool isDefault() const { return false; }
    // `actuation`: the control's magnitude; `changed`: its value differs from the last step;
    // `now`: seconds. Called on every change of the control and once per frame for timers.
    virtual void Process(float actuation, bool changed, double now, InteractionOutput& out) = 0;
    // Once per frame without a change: what time alone decides (a hold reaching its duration).
    virtual void Tick(double /*now*/, InteractionOutput& /*out*/) {}
    virtual void Reset() = 0;
    virtual std::unique_ptr<InputInteraction> Clone() const = 0;

    static constexpr float kDefaultPressPoint = 0.5f;
    // A press ends below this fraction of its press point, so a noisy trigger does not flutter.
    static constexpr float kReleaseFraction = 0.75f;
};

class HoldInteraction final : public InputInteraction {
public:
    static constexpr float kDefaultDuration = 0.4f;
    explicit HoldInteraction(float duration = 0.0f, float pressPoint = 0.0f);
    std::string_view name() const override { return "Hold"; }
    void Process(float actuation, bool changed, double now, InteractionOutput& out) override;
    void Tick(double now, InteractionOutput& out) override;
    void Reset() override { started_ = performed_ = false; }
    std::unique_ptr<InputInteraction> Clone() const override;
    float duration() const { return duration_; }
    float pressPoint() const { return pressPoint_; }

private:
    float duration_, pressPoint_;
    bool started_ = false, performed_ = false;
    double start_ = 0.0;
};

class TapInteraction final : public InputInteraction {
public:
    static constexpr float kDefaultDuration = 0.2f;
    explicit TapInteraction(float duration = 0.0f, float pressPoint = 0.0f);
    std::string_view name() const override { return "Tap"; }
    void Process(float actuation, bool changed, double now, InteractionOutput& out) override;
    void Tick(double now, InteractionOutput& out) override;
    void Reset() override { started_ = waitForRelease_ = false; }
    std::unique_ptr<InputInteraction> Clone() const override;
    float duration() const { return duration_; }

private:
    float duration_, pressPoint_;
    bool started_ = false, waitForRelease_ = false;
    double start_ = 0.0;
};

class PressInteraction final : public InputInteraction {
public:
    enum class Behavior { PressOnly = 0, ReleaseOnly = 1, PressAndRelease = 2 };
    explicit PressInteraction(float pressPoint = 0.0f, Behavior behavior = Behavior::PressOnly);
    std::string_view name() const override { return "Press"; }
    void Process(float actuation, bool changed, double now, InteractionOutput& out) override;
    void Reset() override { pressed_ = false; }
    std::unique_ptr<InputInteraction> Clone() const override;
    Behavior behavior() const { return behavior_; }

private:
    float pressPoint_;
    Behavior behavior_;
    bool pressed_ = false;
};

// Default of Button actions: started and performed on the press, canceled on the release.
class DefaultButtonInteraction final : public InputInteraction {
public:
    std::string_view name() const override { return "Button"; }
    bool isDefault() const override { return true; }
    void Process(float actuation, bool changed, double now, InteractionOutput& out) override;
    void Reset() override { pressed_ = false; }
    std::unique_ptr<InputInteraction> Clone() const override;

private:
    bool pressed_ = false;
};

// Default of Value actions: started and performed when actuated, performed on every change,
// canceled when back at rest.
class DefaultValueInteraction final : public InputInteraction {
public:
    std::string_view name() const override { return "Value"; }
    bool isDefault() const override { return true; }
    void Process(float actuation, bool changed, double now, InteractionOutput& out) override;
    void Reset() override { active_ = false; }
    std::unique_ptr<InputInteraction> Clone() const override;

private:
    bool active_ = false;
};

// Null with `error` set for an unknown name or a bad parameter.
std::unique_ptr<InputInteraction> CreateInputInteraction(const NameAndParameters& entry,
                                                         std::string* error);
// Parses an interaction list; entries with errors are left out and described in `errors`.
std::vector<std::unique_ptr<InputInteraction>> ParseInputInteractions(
    std::string_view text, std::vector<std::string>* errors);

}  // namespace engine
