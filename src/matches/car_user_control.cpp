/*
 * Turns the driver's input into a Move call on the CarController in FixedUpdate. Awake routes four
 * handlers and looks up the same actions; the handlers store the last value heard, and FixedUpdate
 * refreshes it from actions still in progress. While the car's camera is hidden, the car gets a
 * full handbrake instead.
 */
#include "matches/car_user_control.h"

#include "matches/car_controller.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/time.h"
#include "platform/input/player_input.h"

using namespace engine;

void CarUserControl::Awake() {
    car_ = GetComponent<CarController>();
    // No return here: input is still routed, and FixedUpdate does nothing while car_ is null.
    if (!car_) Refuse(*this, __func__, "needs a CarController on the same object");
    PlayerInput* input = GetComponent<PlayerInput>();
    NBA_REFUSE_IF(!input, "no PlayerInput: the car cannot be driven");
    Ref<CarUserControl> self(this);
    const auto route = [&](const char* action, void (CarUserControl::*handler)(const Context&)) {
        // The Ref is looked up again at the call, so input arriving after this component is gone
        // is dropped.
        input->AddHandler(action, [self, handler](const Context& context) {
            if (CarUserControl* control = self.get()) (control->*handler)(context);
        });
    };
    route("Throttle", &CarUserControl::OnThrottle);
    route("Right", &CarUserControl::OnRight);
    route("Light", &CarUserControl::OnLight);
    route("Break", &CarUserControl::OnBreak);
    actions_ = input->actions();
    if (actions_) {
        throttleAction_ = actions_->FindAction("Throttle");
        rightAction_ = actions_->FindAction("Right");
        lightAction_ = actions_->FindAction("Light");
        breakAction_ = actions_->FindAction("Break");
    }
}

float CarUserControl::Held(const InputAction* action, float heard) {
    // With no action in progress the heard value stands, so the 0 stored on release is kept.
    if (!action || !action->inProgress()) return heard;
    return Mathf::Clamp01(action->ReadValue<float>());
}

float CarUserControl::Pedal(const Context& context) {
    return context.canceled() ? 0.0f : Mathf::Clamp01(context.ReadValue<float>());
}

void CarUserControl::OnThrottle(const Context& context) {
    throttle_ = Pedal(context);
}
void CarUserControl::OnRight(const Context& context) {
    right_ = Pedal(context);
}
void CarUserControl::OnLight(const Context& context) {
    left_ = Pedal(context);
}
void CarUserControl::OnBreak(const Context& context) {
    brake_ = Pedal(context);
}

bool CarUserControl::driven() const {
    const GameObject* eye = CarCamear.get();
    return eye && eye->activeInHierarchy();
}

void CarUserControl::FixedUpdate() {
    CarController* car = car_.get();
    if (!car) return;
    if (!driven()) {
        steering_ = 0.0f;
        car->Move(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    throttle_ = Held(throttleAction_, throttle_);
    right_ = Held(rightAction_, right_);
    left_ = Held(lightAction_, left_);
    brake_ = Held(breakAction_, brake_);
    // With a step of 0.02 s the steering moves at most 0.05, so full lock takes 0.4 s; both keys
    // held aim at 0.
    steering_ = Mathf::MoveTowards(steering_, right_ - left_, steeringRate * Time::deltaTime());
    car->Move(steering_, throttle_, brake_, 0.0f);
}
