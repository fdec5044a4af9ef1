#pragma once
// The slider that sets the physics gun's snapping step, with its value shown beside it.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace Velmora::Brackfield {

class PhysicsGunInteractionBehavior;

class AngleSlider : public engine::Component {
public:
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _sliderText;
    // Found in the scene at start when the scene does not name it.
    engine::Ref<PhysicsGunInteractionBehavior> _guncontroller;

    void Start() override;

    // Listener of the slider: the gun snaps at `value` degrees from now on.
    void OnSliderUpdated(float value);
    void UpdateText(float value);
};

}  // namespace Velmora::Brackfield
