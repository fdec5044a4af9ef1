#pragma once
// The "Name(param=value,...)" lists that action assets use for interactions, processors and
// composites, e.g. "Hold(duration=0.3,pressPoint=0.4),Tap".
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct NamedParameter {
    std::string name;
    std::string value;
};

struct NameAndParameters {
    std::string name;
    std::vector<NamedParameter> parameters;

    // The parameter's text, if present (names compare without case).
    std::optional<std::string> Find(std::string_view parameter) const;
    // The parameter as a number; `fallback` when absent. A value that is not a finite number is
    // reported in `error` and gives the fallback.
    float GetFloat(std::string_view parameter, float fallback, std::string* error = nullptr) const;
    // The parameter as one of `count` choices, a whole number from 0 to `count` - 1; `fallback`
    // when absent. Any other value (a fraction, one out of range, one beyond the integers) is
    // reported in `error` and gives the fallback.
    int GetChoice(std::string_view parameter, int fallback, int count,
                  std::string* error = nullptr) const;
};

// Parses a comma-separated list. On a syntax error returns nothing and describes it in `error`.
std::optional<std::vector<NameAndParameters>> ParseNameAndParameterList(std::string_view text,
                                                                        std::string* error);
// Parses a list and makes one object per entry with `create(entry, &error)`; entries that fail
// are skipped and their errors collected.
template <class Create>
auto CreateFromNameAndParameterList(std::string_view text, std::vector<std::string>* errors,
                                    Create create) {
    std::vector<decltype(create(std::declval<const NameAndParameters&>(), nullptr))> out;
    std::string error;
    auto list = ParseNameAndParameterList(text, &error);
    if (!list) {
        if (errors) errors->push_back(error);
        return out;
    }
    for (const auto& entry : *list) {
        error.clear();
        if (auto made = create(entry, &error))
            out.push_back(std::move(made));
        else if (errors)
            errors->push_back(error);
    }
    return out;
}

// Parses exactly one entry ("Dpad", "2DVector(mode=2)").
std::optional<NameAndParameters> ParseNameAndParameters(std::string_view text, std::string* error);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
