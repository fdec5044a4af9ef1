#pragma once
// Composite bindings build one value from several part bindings: "2DVector" (alias "Dpad")
// from up, down, left and right; "1DAxis" from negative and positive.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_value.h"
#include "platform/input/name_and_parameters.h"

namespace engine {

class InputBindingComposite {
public:
    virtual ~InputBindingComposite() = default;
    virtual std::string_view name() const = 0;
    // The part names this composite reads.
    virtual const std::vector<std::string>& partNames() const = 0;
    // `parts[i]` is the value of partNames()[i] (the largest of its bindings).
    virtual InputValue Evaluate(const std::vector<float>& parts) const = 0;
    int PartIndex(std::string_view part) const;
};

class Vector2Composite final : public InputBindingComposite {
public:
    // DigitalNormalized: pressed parts count 1 and diagonals have length 1; Digital: no
    // normalization; Analog: the parts' own values.
    enum class Mode { DigitalNormalized = 0, Digital = 1, Analog = 2 };
    explicit Vector2Composite(Mode mode = Mode::DigitalNormalized) : mode_(mode) {}
    std::string_view name() const override { return "2DVector"; }
    const std::vector<std::string>& partNames() const override;
    InputValue Evaluate(const std::vector<float>& parts) const override;

private:
    Mode mode_;
};

class AxisComposite final : public InputBindingComposite {
public:
    enum class WhichSideWins { Neither = 0, Positive = 1, Negative = 2 };
    AxisComposite(float minValue = -1.0f, float maxValue = 1.0f,
                  WhichSideWins wins = WhichSideWins::Neither)
        : min_(minValue), max_(maxValue), wins_(wins) {}
    std::string_view name() const override { return "1DAxis"; }
    const std::vector<std::string>& partNames() const override;
    InputValue Evaluate(const std::vector<float>& parts) const override;

private:
    float min_, max_;
    WhichSideWins wins_;
};

// Null with `error` set for an unknown composite or a bad parameter.
std::unique_ptr<InputBindingComposite> CreateInputComposite(std::string_view text,
                                                            std::string* error);

}  // namespace engine
