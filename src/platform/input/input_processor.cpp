/*
 * Transforms input values through a chain of small processors, such as scaling, inverting,
 * clamping and deadzones. CreateInputProcessor picks a class by name and fills in its parameters,
 * ParseInputProcessors does this for a whole list, and ApplyProcessors runs a value through the
 * result. Processors hold only settings fixed at construction and Process is const, so one
 * instance keeps nothing between calls. The Vector2 processors and StickDeadzone return a vector
 * whatever they are given, while the others copy the input and so keep its kind.
 */
#include "platform/input/input_processor.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

class ScaleVector2 final : public InputProcessor {
public:
    ScaleVector2(float x, float y) : x_(x), y_(y) {}
    std::string_view name() const override { return "ScaleVector2"; }
    InputValue Process(const InputValue& v) const override {
        const Vector2 a = v.AsVector2();
        // Scales each axis on its own, so unequal factors also change the direction: (1, 1) with
        // x=2 and y=1 becomes (2, 1).
        return InputValue::Vector({a.x * x_, a.y * y_});
    }

private:
    float x_, y_;
};

class InvertVector2 final : public InputProcessor {
public:
    InvertVector2(bool x, bool y) : x_(x), y_(y) {}
    std::string_view name() const override { return "InvertVector2"; }
    InputValue Process(const InputValue& v) const override {
        const Vector2 a = v.AsVector2();
        return InputValue::Vector({x_ ? -a.x : a.x, y_ ? -a.y : a.y});
    }

private:
    bool x_, y_;
};

class NormalizeVector2 final : public InputProcessor {
public:
    std::string_view name() const override { return "NormalizeVector2"; }
    InputValue Process(const InputValue& v) const override {
        return InputValue::Vector(Normalize(v.AsVector2()));
    }
};

class Scale final : public InputProcessor {
public:
    explicit Scale(float f) : f_(f) {}
    std::string_view name() const override { return "Scale"; }
    InputValue Process(const InputValue& v) const override {
        // Starting from a copy keeps isVector, so one class serves both floats and vectors.
        InputValue out = v;
        out.v *= f_;
        return out;
    }

private:
    float f_;
};

class Invert final : public InputProcessor {
public:
    std::string_view name() const override { return "Invert"; }
    InputValue Process(const InputValue& v) const override {
        InputValue out = v;
        out.v = -out.v;
        return out;
    }
};

class Clamp final : public InputProcessor {
public:
    Clamp(float lo, float hi) : lo_(lo), hi_(hi) {}
    std::string_view name() const override { return "Clamp"; }
    InputValue Process(const InputValue& v) const override {
        InputValue out = v;
        out.v.x = Mathf::Clamp(out.v.x, lo_, hi_);
        // Each component is limited separately, which can turn a vector: (2, 0.5) clamped to -1..1
        // becomes (1, 0.5). A float has only x to limit.
        if (out.isVector) out.v.y = Mathf::Clamp(out.v.y, lo_, hi_);
        return out;
    }

private:
    float lo_, hi_;
};

// Values below `min` read 0, above `max` read 1, rescaled in between.
float Deadzone(float magnitude, float lo, float hi) {
    if (magnitude < lo) return 0.0f;
    if (magnitude > hi) return 1.0f;
    // Rescaling makes the output rise from 0 at lo to 1 at hi without a jump. With 0.125 and
    // 0.925, a magnitude of 0.525 gives 0.4 / 0.8 = 0.5.
    return (magnitude - lo) / (hi - lo);
}

class AxisDeadzone final : public InputProcessor {
public:
    AxisDeadzone(float lo, float hi) : lo_(lo), hi_(hi) {}
    std::string_view name() const override { return "AxisDeadzone"; }
    InputValue Process(const InputValue& v) const override {
        InputValue out = v;
        // The deadzone works on the absolute value and the sign is put back afterwards: with the
        // default limits, -0.525 becomes -0.5. Only x is processed; y passes through as it came.
        out.v.x = Mathf::Sign(v.v.x) * Deadzone(std::fabs(v.v.x), lo_, hi_);
        // Makes an input at rest read exactly 0, whatever sign and limits went into the line
        // above.
        if (v.v.x == 0.0f) out.v.x = 0.0f;
        return out;
    }

private:
    float lo_, hi_;
};

class StickDeadzone final : public InputProcessor {
public:
    StickDeadzone(float lo, float hi) : lo_(lo), hi_(hi) {}
    std::string_view name() const override { return "StickDeadzone"; }
    InputValue Process(const InputValue& v) const override {
        const Vector2 a = v.AsVector2();
        const float m = Magnitude(a);
        // A centered stick has no direction, and the division by m below would be 0 / 0.
        if (m <= 0.0f) return InputValue::Vector({0.0f, 0.0f});
        // The deadzone applies to the length and the direction is kept. With the default limits
        // (0.3, 0.4) has length 0.5, which becomes 0.46875, giving about (0.281, 0.375).
        return InputValue::Vector(a / m * Deadzone(m, lo_, hi_));
    }

private:
    float lo_, hi_;
};

}  // namespace

std::shared_ptr<const InputProcessor> CreateInputProcessor(const NameAndParameters& entry,
                                                           std::string* error) {
    std::string paramError;
    // Errors from all parameters land in paramError, which is looked at once after the chain of
    // names. The fallback differs by processor: scale factors use 1, which changes nothing, while
    // both invert flags use 1, which means on.
    auto f = [&](const char* p, float fallback) {
        return entry.GetFloat(p, fallback, &paramError);
    };
    std::shared_ptr<const InputProcessor> out;
    const std::string& n = entry.name;
    if (EqualsIgnoreCase(n, "ScaleVector2"))
        out = std::make_shared<ScaleVector2>(f("x", 1), f("y", 1));
    else if (EqualsIgnoreCase(n, "InvertVector2"))
        out = std::make_shared<InvertVector2>(f("invertX", 1) != 0.0f, f("invertY", 1) != 0.0f);
    else if (EqualsIgnoreCase(n, "NormalizeVector2"))
        out = std::make_shared<NormalizeVector2>();
    else if (EqualsIgnoreCase(n, "Scale"))
        out = std::make_shared<Scale>(f("factor", 1));
    else if (EqualsIgnoreCase(n, "Invert"))
        out = std::make_shared<Invert>();
    else if (EqualsIgnoreCase(n, "Clamp"))
        out = std::make_shared<Clamp>(f("min", 0), f("max", 0));
    else if (EqualsIgnoreCase(n, "AxisDeadzone"))
        out = std::make_shared<AxisDeadzone>(f("min", 0.125f), f("max", 0.925f));
    else if (EqualsIgnoreCase(n, "StickDeadzone"))
        out = std::make_shared<StickDeadzone>(f("min", 0.125f), f("max", 0.925f));
    else {
        if (error) *error = fmt::format("unknown processor '{}'", n);
        return nullptr;
    }
    // A processor built with a bad parameter is dropped here rather than returned with a fallback
    // in its place.
    if (!paramError.empty()) {
        if (error) *error = paramError;
        return nullptr;
    }
    return out;
}

InputProcessorList ParseInputProcessors(std::string_view text, std::vector<std::string>* errors) {
    return CreateFromNameAndParameterList(text, errors,
                                          [](const NameAndParameters& entry, std::string* error) {
                                              return CreateInputProcessor(entry, error);
                                          });
}

InputValue ApplyProcessors(const InputProcessorList& processors, InputValue value) {
    // Each processor gets the result of the one before, so list order matters: 0.8 scaled by 2 and
    // then clamped to 0..1 gives 1, while clamping first gives 1.6. An empty list returns the
    // value unchanged.
    for (const auto& p : processors) value = p->Process(value);
    return value;
}

}  // namespace engine
