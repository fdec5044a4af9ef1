#pragma once
// The player's side of the drivable car: the camera that shows it while driven, the point where
// the driver steps out, and the driver's input. The actions "Throttle", "Right", "Light" (left)
// and "Break" of the player's action map, routed here by the PlayerInput on this object, drive
// the CarController while the car's camera is shown; an empty car stands on its handbrake.
#include <memory>
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include "platform/input/input_action.h"
#include "platform/input/input_action_asset.h"

class CarController;

class CarUserControl : public engine::Component {
public:
    using Context = engine::InputAction::CallbackContext;

    engine::Ref<engine::GameObject> CarCamear;
    engine::Ref<engine::GameObject> CatOut;
    // How fast a pressed steering key turns the wheels to full lock and a released one back,
    // per second: a tap steers a little instead of jerking the car.
    float steeringRate = 2.5f;

    // Input handlers, each given every phase of its action.
    void OnThrottle(const Context& context);
    void OnRight(const Context& context);
    void OnLight(const Context& context);
    void OnBreak(const Context& context);

    // True while the car's camera is shown: the player sits in the car.
    bool driven() const;
    float steering() const { return steering_; }
    // The pedals as the driver holds them, 0 to 1.
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }

    void Awake() override;
    void FixedUpdate() override;

private:
    static float Pedal(const Context& context);
    // A trigger or a stick moved while held changes no phase: its action's value is read again
    // each step while it is held.
    static float Held(const engine::InputAction* action, float heard);
    engine::Ref<CarController> car_;
    // The routed asset, kept for the actions read below.
    std::shared_ptr<engine::InputActionAsset> actions_;
    const engine::InputAction *throttleAction_ = nullptr, *rightAction_ = nullptr,
                              *lightAction_ = nullptr, *breakAction_ = nullptr;
    float throttle_ = 0.0f, right_ = 0.0f, left_ = 0.0f, brake_ = 0.0f;
    float steering_ = 0.0f;
};
