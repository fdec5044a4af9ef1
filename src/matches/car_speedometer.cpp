/*
 * Shows the car's speed without its sign, so reversing reads positive; 10 m/s becomes 36 km/h.
 */
#include "matches/car_speedometer.h"

#include <cmath>
#include <string>

#include "matches/car_controller.h"
#include "platform/ui/text.h"

void CarSpeedometer::OnEnable() {
    // No rounded speed is negative, so the next Update() with both references set writes the
    // label.
    shown_ = -1;
}

void CarSpeedometer::Update() {
    const CarController* driven = car.get();
    engine::Text* text = label.get();
    if (!driven || !text) return;
    const int kmh = int(std::lround(std::fabs(driven->forwardSpeed()) * 3.6f));
    if (kmh == shown_) return;
    shown_ = kmh;
    text->set_text(std::to_string(kmh) + " km/h");
}
