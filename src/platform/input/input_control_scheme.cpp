/*
 * Decides whether a set of devices can serve a control scheme, by walking its requirements in runs
 * of alternatives and failing at the first run that is unmet.
 */
#include "platform/input/input_control_scheme.h"

#include "platform/input/control_path.h"
#include "platform/input/input_device.h"

namespace engine {

bool InputControlScheme::SupportsDevices(const std::vector<InputDevice*>& devices) const {
    auto present = [&](const DeviceRequirement& r) {
        auto path = ParseControlPath(r.controlPath, nullptr);
        if (!path) return false;
        for (InputDevice* d : devices)
            if (path->MatchesDevice(*d) && (path->control.empty() || path->Resolve(*d)))
                return true;
        return false;
    };
    // Requirements come in runs: one, then alternatives marked isOR.
    size_t i = 0;
    while (i < deviceRequirements.size()) {
        bool met = false, optional = true;
        size_t j = i;
        // A run is met by one present member, and may be missing only if all its members are
        // optional: a required gamepad with an optional touchscreen as alternative still needs one
        // of the two.
        do {
            met = met || present(deviceRequirements[j]);
            optional = optional && deviceRequirements[j].isOptional;
            ++j;
        } while (j < deviceRequirements.size() && deviceRequirements[j].isOR);
        if (!met && !optional) return false;
        i = j;
    }
    return true;
}

}  // namespace engine
