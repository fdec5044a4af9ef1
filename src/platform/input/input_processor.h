#pragma once
// Processors change a binding's or an action's value on its way to the action:
// "ScaleVector2(x=2,y=2)", "InvertVector2", "NormalizeVector2", "Scale(factor=0.5)", "Invert",
// "Clamp(min=0,max=1)", "AxisDeadzone(min=0.125,max=0.925)", "StickDeadzone(...)".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_value.h"
#include "platform/input/name_and_parameters.h"

namespace engine {

class InputProcessor {
public:
    virtual ~InputProcessor() = default;
    virtual std::string_view name() const = 0;
    virtual InputValue Process(const InputValue& value) const = 0;
};

using InputProcessorList = std::vector<std::shared_ptr<const InputProcessor>>;

// Null with `error` set for an unknown name or a bad parameter.
std::shared_ptr<const InputProcessor> CreateInputProcessor(const NameAndParameters& entry,
                                                           std::string* error);
// Parses a processor list; entries with errors are left out and described in `errors`.
InputProcessorList ParseInputProcessors(std::string_view text, std::vector<std::string>* errors);
InputValue ApplyProcessors(const InputProcessorList& processors, InputValue value);

}  // namespace engine
