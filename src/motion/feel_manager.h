#pragma once
// Holds the feel preset that the character's motions read.
#include <memory>

#include "motion/feel_preset.h"
#include "platform/core/component.h"

namespace Velmora::Brackfield {

class FeelManager : public engine::Component {
public:
    FeelPreset* Preset() const { return preset.get(); }
    void SetPreset(std::shared_ptr<FeelPreset> value) { preset = std::move(value); }

    std::shared_ptr<FeelPreset> preset;
};

}  // namespace Velmora::Brackfield
