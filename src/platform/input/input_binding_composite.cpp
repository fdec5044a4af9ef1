/*
 * Turns the values of a composite binding's parts into one input value, and builds such composites
 * from binding text. The factory parses a name with parameters and picks the class; PartIndex then
 * maps a part's name to its slot. Evaluate reads its vector by those same slots, unchecked, so the
 * vector needs an entry for each part name, and reordering a name list means changing the matching
 * Evaluate.
 */
#include "platform/input/input_binding_composite.h"

#include <fmt/format.h>

#include "platform/input/input_interaction.h"

namespace engine {

int InputBindingComposite::PartIndex(std::string_view part) const {
    const auto& names = partNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (EqualsIgnoreCase(names[i], part)) return int(i);
    return -1;
}

const std::vector<std::string>& Vector2Composite::partNames() const {
    static const std::vector<std::string> names = {"up", "down", "left", "right"};
    return names;
}

InputValue Vector2Composite::Evaluate(const std::vector<float>& p) const {
    // Opposite parts subtract: right 0.75 and left 0.25 give x = 0.5.
    if (mode_ == Mode::Analog) return InputValue::Vector({p[3] - p[2], p[0] - p[1]});
    auto pressed = [](float v) { return v >= InputInteraction::kDefaultPressPoint ? 1.0f : 0.0f; };
    Vector2 v(pressed(p[3]) - pressed(p[2]), pressed(p[0]) - pressed(p[1]));
    // Up and right together give (1, 1), which becomes about (0.71, 0.71), so diagonals are no
    // longer than straight directions.
    if (mode_ == Mode::DigitalNormalized) v = Normalize(v);
    return InputValue::Vector(v);
}

const std::vector<std::string>& AxisComposite::partNames() const {
    static const std::vector<std::string> names = {"negative", "positive"};
    return names;
}

InputValue AxisComposite::Evaluate(const std::vector<float>& p) const {
    const float negative = p[0], positive = p[1];
    // Any value above zero counts as pressed here; the press point plays no part.
    const bool negativePressed = negative > 0.0f, positivePressed = positive > 0.0f;
    const float mid = (min_ + max_) * 0.5f;
    bool usePositive = positivePressed, useNegative = negativePressed;
    // With both sides pressed and neither set to win, both flags end up false and the result is
    // the midpoint.
    if (positivePressed && negativePressed) {
        usePositive = wins_ == WhichSideWins::Positive;
        useNegative = wins_ == WhichSideWins::Negative;
    }
    if (usePositive) return InputValue::Float(mid + (max_ - mid) * positive);
    // With a range of 0 to 10 the midpoint is 5, so negative at 0.4 gives 5 - 5 * 0.4 = 3.
    if (useNegative) return InputValue::Float(mid - (mid - min_) * negative);
    return InputValue::Float(mid);
}

std::unique_ptr<InputBindingComposite> CreateInputComposite(std::string_view text,
                                                            std::string* error) {
    auto entry = ParseNameAndParameters(text, error);
    if (!entry) return nullptr;
    std::string paramError;
    std::unique_ptr<InputBindingComposite> out;
    if (EqualsIgnoreCase(entry->name, "2DVector") || EqualsIgnoreCase(entry->name, "Dpad")) {
        const int mode = entry->GetChoice("mode", 0, 3, &paramError);
        out = std::make_unique<Vector2Composite>(Vector2Composite::Mode(mode));
    } else if (EqualsIgnoreCase(entry->name, "1DAxis") || EqualsIgnoreCase(entry->name, "Axis")) {
        const int wins = entry->GetChoice("whichSideWins", 0, 3, &paramError);
        out = std::make_unique<AxisComposite>(entry->GetFloat("minValue", -1.0f, &paramError),
                                              entry->GetFloat("maxValue", 1.0f, &paramError),
                                              AxisComposite::WhichSideWins(wins));
    } else {
        if (error) *error = fmt::format("unknown composite '{}'", entry->name);
        return nullptr;
    }
    // A bad parameter rejects the whole composite: the object already built is dropped and the
    // caller gets null.
    if (!paramError.empty()) {
        if (error) *error = paramError;
        return nullptr;
    }
    return out;
}

}  // namespace engine
