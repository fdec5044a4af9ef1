/*
 * Small state machines that read a control's magnitude and the clock and append phase transitions
 * to an InteractionOutput in the order they happen. Process takes a value step; in Hold and Tap it
 * also hands over to Tick, so a value step and a timer step decide by the same time test. Pressing
 * and releasing use two thresholds, except in the plain value default, which only asks whether the
 * control is at rest. CreateInputInteraction builds one object from a parsed entry, and
 * ParseInputInteractions does so for a list.
 */
#include "platform/input/input_interaction.h"

#include <fmt/format.h>

namespace engine {

namespace {
// Comparisons of elapsed time allow for the rounding of accumulated frame times.
constexpr double kTimeEpsilon = 1e-6;

// Zero, negative and NaN values all take the fallback, so "pressPoint=0" means 0.5 rather than a
// control that is permanently pressed.
float OrDefault(float value, float fallback) {
    return value > 0.0f ? value : fallback;
}
}  // namespace

const char* ToString(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled:
            return "Disabled";
        case InputActionPhase::Waiting:
            return "Waiting";
        case InputActionPhase::Started:
            return "Started";
        case InputActionPhase::Performed:
            return "Performed";
        case InputActionPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

// ---------------------------------------------------------------- hold

HoldInteraction::HoldInteraction(float duration, float pressPoint)
    : duration_(OrDefault(duration, kDefaultDuration)),
      pressPoint_(OrDefault(pressPoint, kDefaultPressPoint)) {}

// With a press point of 0.5 the hold starts at 0.5 and ends below 0.375, so a dip to 0.4 keeps the
// timer running. A release after the hold has performed is reported as a cancel too.
void HoldInteraction::Process(float actuation, bool, double now, InteractionOutput& out) {
    if (!started_) {
        if (actuation < pressPoint_) return;
        started_ = true;
        start_ = now;
        out.Started();
    } else if (actuation < pressPoint_ * kReleaseFraction) {
        // Clears performed_ as well, so that the next press can perform again.
        Reset();
        out.Canceled();
        return;
    }
    // A value step can arrive after the duration has passed, so the time is tested here too.
    Tick(now, out);
}

void HoldInteraction::Tick(double now, InteractionOutput& out) {
    // performed_ limits this to one report per press, however long the control stays down.
    if (started_ && !performed_ && now - start_ >= duration_ - kTimeEpsilon) {
        performed_ = true;
        out.PerformedAndStayPerformed();
    }
}

// Copies the settings but not the progress: the clone starts unpressed. Both values are already
// positive, so the constructor keeps them as they are.
std::unique_ptr<InputInteraction> HoldInteraction::Clone() const {
    return std::make_unique<HoldInteraction>(duration_, pressPoint_);
}

// ---------------------------------------------------------------- tap

TapInteraction::TapInteraction(float duration, float pressPoint)
    : duration_(OrDefault(duration, kDefaultDuration)),
      pressPoint_(OrDefault(pressPoint, kDefaultPressPoint)) {}

// A tap is decided either by the release, here, or by time running out, in Tick, whichever step
// comes first.
void TapInteraction::Process(float actuation, bool, double now, InteractionOutput& out) {
    const bool released = actuation < pressPoint_ * kReleaseFraction;
    if (waitForRelease_) {
        // Held past the limit: the next tap starts only after a release.
        if (released) waitForRelease_ = false;
        // The releasing step only rearms; a new tap needs a later step at or above the press
        // point.
        return;
    }
    if (!started_) {
        if (actuation < pressPoint_) return;
        started_ = true;
        start_ = now;
        out.Started();
        return;
    }
    if (released) {
        started_ = false;
        // The limit is tested again because the release may be the first step after it. With 0.2
        // s, a release at 0.2 performs and one at 0.25 cancels.
        if (now - start_ <= duration_ + kTimeEpsilon)
            out.Performed();
        else
            out.Canceled();
    } else {
        Tick(now, out);
    }
}

void TapInteraction::Tick(double now, InteractionOutput& out) {
    // The exact opposite of the test on release, so both agree about any given moment.
    if (started_ && now - start_ > duration_ + kTimeEpsilon) {
        started_ = false;
        // The control is still down here; without this flag the next value step would start
        // another tap from the same press.
        waitForRelease_ = true;
        out.Canceled();
    }
}

std::unique_ptr<InputInteraction> TapInteraction::Clone() const {
    return std::make_unique<TapInteraction>(duration_, pressPoint_);
}

// ---------------------------------------------------------------- press

PressInteraction::PressInteraction(float pressPoint, Behavior behavior)
    : pressPoint_(OrDefault(pressPoint, kDefaultPressPoint)), behavior_(behavior) {}

// Started comes with the press in each behavior. PressOnly then performs at once, ReleaseOnly
// performs on the release, and PressAndRelease does both, giving two performs for one press.
void PressInteraction::Process(float actuation, bool, double, InteractionOutput& out) {
    if (!pressed_) {
        if (actuation < pressPoint_) return;
        pressed_ = true;
        out.Started();
        if (behavior_ != Behavior::ReleaseOnly) out.PerformedAndStayPerformed();
        return;
    }
    if (actuation >= pressPoint_ * kReleaseFraction) return;
    pressed_ = false;
    // PressOnly has already performed, so its release only ends the press.
    if (behavior_ == Behavior::PressOnly)
        out.Canceled();
    else
        out.Performed();
}

std::unique_ptr<InputInteraction> PressInteraction::Clone() const {
    return std::make_unique<PressInteraction>(pressPoint_, behavior_);
}

// ---------------------------------------------------------------- defaults

void DefaultButtonInteraction::Process(float actuation, bool, double, InteractionOutput& out) {
    // Acts as a PressOnly press with the press point fixed at 0.5, so it lets go below 0.375.
    if (!pressed_) {
        if (actuation < kDefaultPressPoint) return;
        pressed_ = true;
        out.Started();
        out.PerformedAndStayPerformed();
    } else if (actuation < kDefaultPressPoint * kReleaseFraction) {
        pressed_ = false;
        out.Canceled();
    }
}

std::unique_ptr<InputInteraction> DefaultButtonInteraction::Clone() const {
    return std::make_unique<DefaultButtonInteraction>();
}

// There is no press point: the smallest magnitude above zero starts the action, and only a return
// to zero ends it.
void DefaultValueInteraction::Process(float actuation, bool changed, double,
                                      InteractionOutput& out) {
    if (actuation > 0.0f) {
        if (!active_) {
            active_ = true;
            out.Started();
            out.PerformedAndStayPerformed();
        } else if (changed) {
            // A move from 0.3 to 0.6 performs again, while a value held still reports nothing.
            out.PerformedAndStayPerformed();
        }
    } else if (active_) {
        active_ = false;
        out.Canceled();
    }
}

std::unique_ptr<InputInteraction> DefaultValueInteraction::Clone() const {
    return std::make_unique<DefaultValueInteraction>();
}

// ---------------------------------------------------------------- parsing

std::unique_ptr<InputInteraction> CreateInputInteraction(const NameAndParameters& entry,
                                                         std::string* error) {
    // Shared by the parameter reads below and tested once after them, so an object built from a
    // bad parameter is dropped before it can be returned.
    std::string paramError;
    auto f = [&](const char* p) { return entry.GetFloat(p, 0.0f, &paramError); };
    std::unique_ptr<InputInteraction> out;
    if (EqualsIgnoreCase(entry.name, "Hold")) {
        out = std::make_unique<HoldInteraction>(f("duration"), f("pressPoint"));
    } else if (EqualsIgnoreCase(entry.name, "Tap")) {
        out = std::make_unique<TapInteraction>(f("duration"), f("pressPoint"));
    } else if (EqualsIgnoreCase(entry.name, "Press")) {
        // The cast below checks nothing itself; the enum has only the values 0 to 2.
        const int behavior = entry.GetChoice("behavior", 0, 3, &paramError);
        out = std::make_unique<PressInteraction>(f("pressPoint"),
                                                 PressInteraction::Behavior(behavior));
    } else {
        if (error) *error = fmt::format("unknown interaction '{}'", entry.name);
        return nullptr;
    }
    if (!paramError.empty()) {
        if (error) *error = paramError;
        return nullptr;
    }
    return out;
}

std::vector<std::unique_ptr<InputInteraction>> ParseInputInteractions(
    std::string_view text, std::vector<std::string>* errors) {
    return CreateFromNameAndParameterList(text, errors,
                                          [](const NameAndParameters& entry, std::string* error) {
                                              return CreateInputInteraction(entry, error);
                                          });
}

}  // namespace engine
