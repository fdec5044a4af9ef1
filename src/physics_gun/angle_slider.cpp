#include "physics_gun/angle_slider.h"

#include <fmt/format.h>

#include "physics_gun/physics_gun_interaction_behavior.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Velmora::Brackfield {

void AngleSlider::Start() {
    _slider = gameObject().GetComponent<engine::Slider>();
    _sliderText = gameObject().GetComponentInChildren<engine::Text>(true);
    if (!_guncontroller) _guncontroller = PhysicsGunInteractionBehavior::FindInScene();
    engine::Slider* slider = _slider.get();
    NBA_REFUSE_IF(!slider, "no Slider on its object");
    slider->onValueChanged.AddListener(*this, &AngleSlider::OnSliderUpdated);
    // The gun keeps its own step until the slider is moved.
    UpdateText(slider->value());
}

// Without a gun the label keeps its old number too, so it does not show a step that was not
// applied.
void AngleSlider::OnSliderUpdated(float value) {
    PhysicsGunInteractionBehavior* gun = _guncontroller.get();
    if (!gun) return;
    gun->SnapRotationDegrees = value;
    UpdateText(value);
}

void AngleSlider::UpdateText(float value) {
    // The shortest form that reads back as the same float: "90", "22.5".
    if (engine::Text* text = _sliderText.get()) text->set_text(fmt::format("{}", value));
}

}  // namespace Velmora::Brackfield
