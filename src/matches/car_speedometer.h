#pragma once
// The driver's speed readout: whole kilometres per hour of the car, written to its label only
// when the shown number changes.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}
class CarController;

class CarSpeedometer : public engine::Component {
public:
    engine::Ref<CarController> car;
    engine::Ref<engine::Text> label;

    void OnEnable() override;
    void Update() override;

private:
    int shown_ = -1;
};
