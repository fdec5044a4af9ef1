#pragma once
// The offset a character state adds to a view, with the springs that follow it.
#include "motion/spring_settings.h"
#include "platform/math/vector.h"

namespace Velmora::Brackfield {

class FeelStateOffset {
public:
    engine::Vector3 offsetLocation{0.0f};
    SpringSettings springSettingsLocation = SpringSettings::Default();
    engine::Vector3 offsetRotation{0.0f};
    SpringSettings springSettingsRotation = SpringSettings::Default();

    const engine::Vector3& OffsetLocation() const { return offsetLocation; }
    const SpringSettings& SpringSettingsLocation() const { return springSettingsLocation; }
    const engine::Vector3& OffsetRotation() const { return offsetRotation; }
    const SpringSettings& SpringSettingsRotation() const { return springSettingsRotation; }
};

}  // namespace Velmora::Brackfield
