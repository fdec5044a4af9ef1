/*
 * Sets up the parameter values when a controller is bound and puts them back to defaults on Reset.
 * Values are stored by position in the definitions, so Bind matches old and new ones by name hash
 * and type.
 */
#include "platform/anim/animator_parameters.h"

namespace engine {

namespace {
AnimatorParameters::Value DefaultOf(const AnimatorControllerParameter& def) {
    return {def.defaultFloat, def.defaultInt, def.defaultBool, 0.0f};
}
}  // namespace

void AnimatorParameters::Bind(const AnimatorParameters::ParameterDefs& defs,
                              const ParameterDefs& previousDefs,
                              const AnimatorParameters& previous) {
    // Built apart from values_, so `previous` may be this same object.
    std::vector<Value> values(defs.size());
    for (size_t i = 0; i < defs.size(); ++i) {
        values[i] = DefaultOf(defs[i]);
        for (size_t j = 0; j < previousDefs.size() && j < previous.size(); ++j) {
            if (previousDefs[j].nameHash == defs[i].nameHash &&
                previousDefs[j].type == defs[i].type) {
                // Copies the whole Value, so the velocity of a damped write carries over as well.
                values[i] = previous[j];
                break;
            }
        }
    }
    values_ = std::move(values);
}

void AnimatorParameters::Reset(const ParameterDefs& defs) {
    for (size_t i = 0; i < defs.size() && i < values_.size(); ++i) values_[i] = DefaultOf(defs[i]);
}

}  // namespace engine
