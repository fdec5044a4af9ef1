#include "content/car_prefab.h"

#include <string>

#include "content/actor_templates.h"
#include "content/first_person_weapons.h"
#include "content/player_character.h"
#include "content/primitive_shapes.h"
#include "content/sounds/vehicle_sounds.h"
#include "controls/car_follow_camera.h"
#include "matches/car_controller.h"
#include "matches/car_engine_sound.h"
#include "matches/car_user_control.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/core/transform.h"
#include "platform/input/input_action_map.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/vehicle.h"
#include "platform/render/camera.h"

namespace content {

namespace {

using namespace engine;

// Wheel layout, in the body's frame: the mounts are where the suspension starts, so the wheels
// of a car at rest touch the ground at about the body's origin.
constexpr float kHalfTrack = 0.8f;
constexpr float kFrontAxle = 1.35f;
constexpr float kRearAxle = -1.35f;
constexpr float kMountHeight = 0.6f;
constexpr float kTyreWidth = 0.3f;

// A solid block of the body, drawn and collided as one box.
void Block(GameObject& car, const char* name, const Vector3& at, const Vector3& size,
           const Color& color) {
    GameObject& block = ShapeChild(car, name, PrimitiveType::Cube, at, size, MakeMaterial(color));
    block.AddComponent<BoxCollider>();
}

// A wheel model: a tyre with a bar across its hub, so that its spin shows.
Transform& WheelModel(GameObject& car, const std::string& name, const Vector3& at,
                      const std::shared_ptr<Material>& tyre, const std::shared_ptr<Material>& hub) {
    GameObject& pivot = Child(car, name.c_str(), at);
    // The cylinder stands along its y axis; the axle is the car's x axis.
    GameObject& rubber = ShapeChild(
        pivot, "Tyre", PrimitiveType::Cylinder, Vector3(0.0f),
        Vector3(2.0f * kCarWheelRadius, 0.5f * kTyreWidth, 2.0f * kCarWheelRadius), tyre);
    rubber.transform().set_localEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    ShapeChild(pivot, "Hub", PrimitiveType::Cube, Vector3(0.0f),
               Vector3(kTyreWidth + 0.04f, 1.5f * kCarWheelRadius, 0.12f), hub);
    return pivot.transform();
}

void BuildBody(GameObject& car) {
    const Color paint(0.8f, 0.15f, 0.1f);
    Block(car, "Body", Vector3(0.0f, 0.65f, 0.0f), Vector3(1.8f, 0.6f, 4.2f), paint);
    Block(car, "Cabin", Vector3(0.0f, 1.22f, -0.3f), Vector3(1.6f, 0.55f, 2.1f),
          Color(0.85f, 0.85f, 0.9f));
    auto glass = MakeMaterial(Color(0.2f, 0.3f, 0.4f));
    ShapeChild(car, "Windscreen", PrimitiveType::Cube, Vector3(0.0f, 1.22f, 0.76f),
               Vector3(1.5f, 0.45f, 0.04f), glass);
    ShapeChild(car, "Rear Window", PrimitiveType::Cube, Vector3(0.0f, 1.22f, -1.36f),
               Vector3(1.5f, 0.45f, 0.04f), glass);
    auto lamp = MakeMaterial(Color(1.0f, 0.95f, 0.7f), false);
    for (float x : {-0.6f, 0.6f})
        ShapeChild(car, x < 0.0f ? "Headlight L" : "Headlight R", PrimitiveType::Cube,
                   Vector3(x, 0.72f, 2.11f), Vector3(0.35f, 0.15f, 0.04f), lamp);
}

void BuildWheels(GameObject& car, Vehicle& vehicle, CarController& controller) {
    vehicle.SetStandardWheels(kHalfTrack, kFrontAxle, kRearAxle, kMountHeight, kCarWheelRadius);
    auto tyre = MakeMaterial(Color(0.08f, 0.08f, 0.08f));
    auto hub = MakeMaterial(Color(0.7f, 0.7f, 0.72f));
    // The vehicle's order: front left, front right, rear left, rear right.
    const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int i = 0; i < vehicle.wheelCount(); ++i)
        controller.wheelModels.emplace_back(
            WheelModel(car, names[i], vehicle.WheelLocalPosition(i), tyre, hub));
}

// The zone that offers the "get in" button to the player standing in it.
void BuildEntryZone(GameObject& car) {
    GameObject& zone = Child(car, "Car Door", Vector3(0.0f, 0.8f, 0.0f));
    zone.set_tag("CarIn");
    zone.set_layer(kZoneLayer);
    auto& sphere = zone.AddComponent<SphereCollider>();
    sphere.set_isTrigger(true);
    sphere.set_radius(kCarEntryRadius);
}

// A gamepad drives the car as racing games do; the player's own map has only the arrow keys for
// these actions, and the on-foot actions keep the gamepad's other controls.
void AddGamepadDriving(InputActionMap& map) {
    const struct {
        const char* action;
        const char* path;
    } bindings[] = {{"Throttle", "<Gamepad>/rightTrigger"}, {"Break", "<Gamepad>/leftTrigger"},
                    {"Right", "<Gamepad>/leftStick/right"}, {"Right", "<Gamepad>/dpad/right"},
                    {"Light", "<Gamepad>/leftStick/left"},  {"Light", "<Gamepad>/dpad/left"}};
    for (const auto& b : bindings)
        if (InputAction* action = map.FindAction(b.action)) action->AddBinding(b.path);
}

// The engine, heard from the car's place in the scene (the driver's camera follows behind).
void AddEngineSound(GameObject& car) {
    auto& source = car.AddComponent<AudioSource>();
    source.set_clip(sounds::EngineSound());
    source.set_loop(true);
    source.set_playOnAwake(false);
    source.set_spatialBlend(1.0f);
    source.set_minDistance(4.0f);
    source.set_maxDistance(80.0f);
    car.AddComponent<CarEngineSound>().source = source;
}

GameObject& BuildCamera(GameObject& root, GameObject& car) {
    GameObject& eye = Child(root, "Car Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.set_nearClipPlane(0.1f);
    camera.set_cullingMask(LayerMask::kEverything & ~(1 << kFirstPersonLayer));
    eye.AddComponent<AudioListener>();
    eye.AddComponent<CarFollowCamera>().target = car.transform();
    eye.SetActive(false);
    return eye;
}

void BuildCar(GameObject& root) {
    GameObject& car = Child(root, "Car");
    BuildBody(car);
    auto& body = car.AddComponent<Rigidbody>();
    body.set_mass(kCarMass);
    // Low, between the axles: the car leans in turns but does not roll over.
    body.set_centerOfMass(Vector3(0.0f, 0.4f, 0.0f));
    body.set_interpolation(RigidbodyInterpolation::Interpolate);
    auto& vehicle = car.AddComponent<Vehicle>();
    auto& controller = car.AddComponent<CarController>();
    BuildWheels(car, vehicle, controller);
    BuildEntryZone(car);
    AddPlayerActions(car, AddGamepadDriving);
    auto& control = car.AddComponent<CarUserControl>();
    control.CarCamear = BuildCamera(root, car);
    // The driver's door is on the left.
    control.CatOut = Child(car, "Car Out", Vector3(-2.0f, 0.1f, 0.3f));
    AddEngineSound(car);
}

}  // namespace

Prefab CarPrefab() {
    static const Prefab prefab("Car Root", BuildCar);
    return prefab;
}

}  // namespace content
