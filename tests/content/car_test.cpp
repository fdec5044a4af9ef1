// The drivable car on real physics: its pedals and steering through the player's actions (keys
// and the touch layout), the wheels, uneven ground, and the sandbox's car: entering, leaving,
// calling it twice, cleaning up while driving, and running nextbots over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/nextbot.h"
#include "character/character.h"
#include "content/car_prefab.h"
#include "matches/car_controller.h"
#include "matches/car_engine_sound.h"
#include "matches/car_user_control.h"
#include "matches/sandbox_level.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/input_event.h"
#include "platform/input/input_system.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "sandbox_fixture.h"
#include "support/game_fixture.h"

namespace {

using namespace engine;

// Presses or lets go of a key the way the window host does.
void Key(const std::string& key, bool down) {
    // A key counts as held until the matching call with false, so a test can run many frames
    // between the two.
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.control = key;
    World::current().PushInputEvent(e);
}

// A gamepad's axis moved, or a button of it pressed, the way the window host reports it.
void Pad(InputEvent::Type type, const std::string& control, float value) {
    // For an axis the value is its new position, from 0 to 1 on a trigger and -1 to 1 on a stick,
    // and it holds until the next event for that axis. The button events here pass 1 for down and
    // 0 for up.
    InputEvent e;
    e.type = type;
    e.control = control;
    e.value = value;
    World::current().PushInputEvent(e);
}

// A finger on (or off) the middle of an on-screen control.
void Touch(const std::string& controlName, bool down, int finger) {
    // The control is looked up by name and touched at the centre of its screen rectangle. The
    // assertion leaves only this helper, not the calling test. Use the same finger number for down
    // and up, as it is what ties the two events together.
    GameObject* go = GameObject::Find(controlName);
    ASSERT_NE(go, nullptr) << controlName;
    InputEvent e;
    e.type = down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp;
    e.id = finger;
    e.position = go->GetComponent<RectTransform>()->GetScreenRect().center();
    World::current().PushInputEvent(e);
}

// Degrees clockwise from the world's forward, seen from above.
float Heading(const CarController& car) {
    // Passing x before z makes the world's forward zero and right positive: a forward of (1, 0, 0)
    // gives 90 and (-1, 0, 0) gives -90. The result lies between -180 and 180, so a car that turns
    // past half a circle changes sign.
    const Vector3 f = car.transform().forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// A car on a floor, its camera shown as while the player drives it.
class CarTest : public nba::testing::GameFixture {
protected:
    // `ground` adds to the floor before the car comes.
    void BuildCar(std::function<void(World&)> ground = {}) {
        LoadScene([ground](World& w) {
            GameObject& floor = w.CreateGameObject("Floor");
            // The box is 1 thick with its centre at -0.5, so its top is at y = 0, the height the
            // tests measure from. Along z it runs from -50 to 450, which leaves a long straight
            // ahead of the car.
            floor.transform().set_position(Vector3(0.0f, -0.5f, 200.0f));
            floor.AddComponent<BoxCollider>().set_size(Vector3(100.0f, 1.0f, 500.0f));
            // An empty std::function throws when called, so the default argument has to be tested
            // for first.
            if (ground) ground(w);
            Instantiate(content::CarPrefab(), Vector3(0.0f, 0.05f, 0.0f), QuaternionIdentity());
        });
        world().GetSubsystem<InputSystem>();
        car = FindObjectOfType<CarController>();
        ASSERT_NE(car, nullptr);
        control = car->GetComponent<CarUserControl>();
        // The shown camera is what makes the car count as driven. With it off the keys do nothing,
        // which the handbrake test relies on.
        control->CarCamear->SetActive(true);
        // The car is placed 0.05 above the floor and needs this second to drop and settle before a
        // test reads its position.
        advance(1.0f);
    }
    // Searches the whole scene by name, so it suits scenes with a single car and a name that
    // exists.
    Transform& WheelModel(const char* name) { return GameObject::Find(name)->transform(); }
    // Filled by BuildCar rather than by SetUp, so a test can add ground or connect a gamepad
    // first. Neither may be used before that call.
    CarController* car = nullptr;
    CarUserControl* control = nullptr;
};

TEST_F(CarTest, StandsOnItsWheelsWithItsModelsOnThem) {
    BuildCar();
    const Vehicle& vehicle = *car->GetComponent<Vehicle>();
    for (int i = 0; i < vehicle.wheelCount(); ++i) EXPECT_TRUE(vehicle.WheelGrounded(i)) << i;
    EXPECT_NEAR(car->transform().position().y, 0.0f, 0.1f) << "its origin rests at the ground";
    EXPECT_NEAR(car->forwardSpeed(), 0.0f, 0.05f);
    // The floor is at y = 0, so a wheel that stands on it has its centre one radius up.
    EXPECT_NEAR(WheelModel("Wheel FL").position().y, content::kCarWheelRadius, 0.03f);
    // Wheel 3 of the physics vehicle is the one the rear right model has to follow.
    EXPECT_LT(Distance(WheelModel("Wheel RR").position(), vehicle.WheelPosition(3)), 0.03f);
}

TEST_F(CarTest, AcceleratesSteersBrakesAndReversesOnItsKeys) {
    BuildCar();
    const Quaternion rearAtRest = WheelModel("Wheel RL").localRotation();
    Key("upArrow", true);
    advance(2.0f);
    const float early = car->forwardSpeed();
    EXPECT_GT(early, 4.0f);
    EXPECT_GT(car->transform().position().z, 4.0f);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.2f) << "straight without steering";
    EXPECT_GT(Angle(WheelModel("Wheel RL").localRotation(), rearAtRest), 1.0f) << "wheels spin";

    Key("rightArrow", true);
    // Steering moves gradually towards its full value, so a short press must land between the two
    // bounds. The longer wait that follows gives the car time to change its heading.
    advance(0.2f);
    EXPECT_GT(control->steering(), 0.2f);
    EXPECT_LT(control->steering(), 0.8f) << "the wheel turns in over a moment";
    advance(1.3f);
    EXPECT_GT(Heading(*car), 15.0f) << "turned right";
    // The wheel's right axis is its axle, so rolling does not change it and only steering shows.
    // Turned right by an angle, its z becomes minus the sine of that angle; -0.05 is about 3
    // degrees. The rear wheel below rolls as well, yet its axle must stay straight.
    EXPECT_LT((WheelModel("Wheel FL").localRotation() * Vec3::right).z, -0.05f)
        << "the front wheel models steer";
    EXPECT_NEAR((WheelModel("Wheel RL").localRotation() * Vec3::right).z, 0.0f, 1e-3f);
    Key("rightArrow", false);
    Key("upArrow", false);

    const float speed = car->forwardSpeed();
    // Makes sure the car has gained speed, so that the drop of 2 checked below comes from braking
    // a moving car.
    ASSERT_GT(speed, early);
    Key("downArrow", true);
    advance(0.5f);
    EXPECT_LT(car->forwardSpeed(), speed - 2.0f) << "brakes";
    // The same key first brakes and then reverses, so it stays down for three seconds in all. The
    // last bound allows 0.5 over the reverse limit.
    advance(2.5f);
    EXPECT_LT(car->forwardSpeed(), -1.0f) << "stopped, then backs away";
    EXPECT_GE(car->forwardSpeed(), -car->reverseSpeed - 0.5f);
    Key("downArrow", false);
}

// A gamepad drives as racing games do: the right trigger is the throttle, the left the brake,
// the left stick (or the d-pad) steers; a trigger pressed further pulls harder.
TEST_F(CarTest, DrivesOnAGamepadsTriggersAndStick) {
    // Reported before the scene is built, so the gamepad is already connected when the car
    // arrives.
    Pad(InputEvent::Type::GamepadConnected, "", 0.0f);
    BuildCar();
    Pad(InputEvent::Type::GamepadAxis, "rightTrigger", 0.6f);
    advance(1.0f);
    const float gentle = car->forwardSpeed();
    EXPECT_GT(gentle, 1.0f) << "the trigger drives";
    Pad(InputEvent::Type::GamepadAxis, "rightTrigger", 1.0f);  // pressed further, still held
    advance(1.0f);
    // Compares the speed gained in two equal seconds. Pull in proportion to the trigger would make
    // the second gain about 1 / 0.6, or 1.67 times the first, while a plain on-off trigger would
    // give about the same gain twice. The factor 1.3 sits between them.
    EXPECT_GT(car->forwardSpeed() - gentle, 1.3f * gentle) << "a full trigger pulls harder";

    Pad(InputEvent::Type::GamepadAxis, "leftStickX", -1.0f);
    advance(1.5f);
    EXPECT_LT(control->steering(), -0.9f);
    EXPECT_LT(Heading(*car), -10.0f) << "the stick turned it left";
    // The stick goes back to the centre before the d-pad is pressed, so the steering to the right
    // can come only from the d-pad. It has to swing over from nearly full left within the second.
    Pad(InputEvent::Type::GamepadAxis, "leftStickX", 0.0f);
    Pad(InputEvent::Type::GamepadButtonDown, "dpadRight", 1.0f);
    advance(1.0f);
    EXPECT_GT(control->steering(), 0.5f) << "the d-pad steers too";
    Pad(InputEvent::Type::GamepadButtonUp, "dpadRight", 0.0f);
    Pad(InputEvent::Type::GamepadAxis, "rightTrigger", 0.0f);

    // Taken after the throttle trigger is let go, so the loss of speed is measured from a car that
    // is no longer being driven.
    const float speed = car->forwardSpeed();
    Pad(InputEvent::Type::GamepadAxis, "leftTrigger", 1.0f);
    advance(0.5f);
    EXPECT_LT(car->forwardSpeed(), speed - 2.0f) << "the left trigger brakes";
    Pad(InputEvent::Type::GamepadAxis, "leftTrigger", 0.0f);
    step();
}

TEST_F(CarTest, KeepsToItsTopSpeedAndCoastsToAStop) {
    BuildCar();
    Key("upArrow", true);
    advance(12.0f);
    // Twelve seconds of full throttle must bring the car close to its limit, and the limit may be
    // passed by only half a unit.
    EXPECT_GT(car->forwardSpeed(), car->topSpeed - 1.5f);
    EXPECT_LT(car->forwardSpeed(), car->topSpeed + 0.5f);
    Key("upArrow", false);
    advance(1.0f);
    const float coasting = car->forwardSpeed();
    // One second without a pedal must cost some speed but less than 30 percent. At a top speed of
    // 20, for example, the result has to lie between 14 and 20.
    EXPECT_GT(coasting, car->topSpeed * 0.7f) << "no pedal is not a brake";
    EXPECT_LT(coasting, car->topSpeed);
}

TEST_F(CarTest, AnEmptyCarStandsOnItsHandbrake) {
    BuildCar();
    // Hiding the camera turns the car into one nobody drives, though the throttle key is pressed
    // below.
    control->CarCamear->SetActive(false);
    const Vector3 parked = car->transform().position();
    Key("upArrow", true);
    advance(2.0f);
    EXPECT_LT(Distance(car->transform().position(), parked), 0.05f) << "the keys drive nothing";
    // Pushed, it does not roll away.
    car->GetComponent<Rigidbody>()->AddForce(Vector3(0.0f, 0.0f, 4000.0f), ForceMode::Impulse);
    // An impulse changes the speed at once, by 4000 divided by the mass, so the handbrake gets two
    // seconds to take it away again. The throttle key is still down meanwhile. Only the speed is
    // checked, as the push itself may shift the car a little.
    advance(2.0f);
    EXPECT_NEAR(car->forwardSpeed(), 0.0f, 0.1f);
    Key("upArrow", false);
}

TEST_F(CarTest, HoldsToUnevenGround) {
    // Bumps across the way, a ramp up and a drop off its end.
    BuildCar([](World& w) {
        for (int i = 0; i < 6; ++i) {
            GameObject& bump = w.CreateGameObject("Bump " + std::to_string(i));
            // The six bumps lie at z = 8, 11, 14, 17, 20 and 23. Each is a square bar turned by 45
            // degrees, so an edge points up and rises about 0.11 above the floor.
            bump.transform().set_position(Vector3(0.0f, 0.0f, 8.0f + 3.0f * float(i)));
            bump.transform().set_eulerAngles(Vector3(45.0f, 0.0f, 0.0f));
            bump.AddComponent<BoxCollider>().set_size(Vector3(6.0f, 0.15f, 0.15f));
        }
        GameObject& ramp = w.CreateGameObject("Ramp");
        ramp.transform().set_position(Vector3(0.0f, 0.6f, 36.0f));
        // The negative tilt raises the far end. Half the length times the sine of 12 degrees is
        // about 0.94, so the top surface starts some 0.14 below the floor, leaving no step to
        // climb, and ends about 1.7 above it.
        ramp.transform().set_eulerAngles(Vector3(-12.0f, 0.0f, 0.0f));
        ramp.AddComponent<BoxCollider>().set_size(Vector3(5.0f, 0.4f, 9.0f));
    });
    const Vehicle& vehicle = *car->GetComponent<Vehicle>();
    Key("upArrow", true);
    int grounded = 0, samples = 0;
    float lowestUp = 1.0f, highest = 0.0f;
    // The frame count only bounds the run, which normally ends once the car is past z = 50. The
    // least value of up.y records the worst tilt: 0.8 means about 37 degrees, while the ramp alone
    // accounts for 0.98.
    for (int frame = 0; frame < 600; ++frame) {
        step();
        lowestUp = std::min(lowestUp, car->transform().up().y);
        highest = std::max(highest, car->transform().position().y);
        // Adds one for each wheel on the ground in this frame, so the share below is taken over
        // wheels and frames together. Four wheels over 200 frames give 800 samples, of which more
        // than 600 must be grounded.
        for (int i = 0; i < vehicle.wheelCount(); ++i) grounded += vehicle.WheelGrounded(i);
        samples += vehicle.wheelCount();
        if (car->transform().position().z > 50.0f) break;
    }
    Key("upArrow", false);
    EXPECT_GT(car->transform().position().z, 45.0f) << "over the bumps and the ramp";
    EXPECT_NEAR(car->transform().position().x, 0.0f, 1.5f);
    EXPECT_GT(highest, 1.0f) << "it went up the ramp";
    EXPECT_GT(lowestUp, 0.8f) << "never tipped";
    EXPECT_GT(float(grounded) / float(samples), 0.75f) << "the wheels keep to the ground";
    advance(2.0f);
    EXPECT_GT(car->transform().up().y, 0.98f) << "on its wheels after the drop";
    for (int i = 0; i < vehicle.wheelCount(); ++i) EXPECT_TRUE(vehicle.WheelGrounded(i)) << i;
}

// The sandbox scene with its car, entered and left through the screen's buttons.
class SandboxCarTest : public nba::testing::SandboxFixture {
protected:
    void SetUp() override {
        SandboxFixture::SetUp();
        // A fatal failure in the base set-up returns only from that function, so without this
        // check the next line would use a level that may not exist.
        if (HasFatalFailure()) return;
        // The argument includes inactive objects, which is needed because the car is not out in
        // the scene until it is called.
        car = level->Car->GetComponentInChildren<CarController>(true);
        ASSERT_NE(car, nullptr);
        control = car->GetComponent<CarUserControl>();
    }
    // Pressing the button is followed by the reward, which the test delivers by hand through the
    // fixture. The half second lets the car come to rest before its position is read.
    void CallCar() {
        Press("Btn Car");
        native().DeliverReward();
        advance(0.5f);
    }
    // The button shows only while the player stands near the car, so call this with the player
    // beside it. The extra frame lets the screens change over.
    void GetIn() {
        ASSERT_TRUE(Shown("Btn CarIn")) << "the player stands by the car";
        Press("Btn CarIn");
        step();
    }
    GameObject& player() { return level->player->gameObject(); }
    // Worked out from where the player is now, so after moving the player it gives the new place
    // and not the one of the first call.
    Vector3 InFrontOfThePlayer() {
        return player().transform().position() +
               player().transform().forward() * SandboxLevel::kSpawnDistance;
    }
    // Leaves height out, so objects whose origins lie at different heights can be compared by
    // where they stand. Between (0, 5, 0) and (3, 0, 4) the result is 5.
    static float Flat(const Vector3& a, const Vector3& b) {
        return Distance(Vector3(a.x, 0.0f, a.z), Vector3(b.x, 0.0f, b.z));
    }
    CarController* car = nullptr;
    CarUserControl* control = nullptr;
};

TEST_F(SandboxCarTest, EnteredDrivenOnThePedalsAndLeft) {
    EXPECT_FALSE(Shown("Btn CarIn")) << "no car, no button";
    CallCar();
    GetIn();
    EXPECT_FALSE(player().activeSelf());
    EXPECT_TRUE(control->driven());
    EXPECT_TRUE(Shown("Car Camera"));
    EXPECT_TRUE(Shown("CarPanl"));
    EXPECT_FALSE(Shown("GamePanl"));

    const Vector3 start = car->transform().position();
    Touch("Btn Throttle", true, 1);
    advance(2.0f);
    EXPECT_GT(car->forwardSpeed(), 4.0f) << "the throttle pedal drives";
    // Speed is in metres per second and the display in km/h, rounded to a whole number: 10 gives
    // "36 km/h".
    EXPECT_EQ(GameObject::Find("Car Speed")->GetComponent<Text>()->text(),
              std::to_string(std::lround(car->forwardSpeed() * 3.6f)) + " km/h");
    Touch("Btn Throttle", false, 1);
    Touch("Btn Right", true, 3);
    advance(0.5f);
    EXPECT_GT(control->steering(), 0.5f) << "the steering buttons steer";
    Touch("Btn Right", false, 3);
    Touch("Btn Break", true, 2);
    float braked = 0.0f;
    // Counts braking time in steps of 0.1 seconds. The limit of 3 ends the loop if the car does
    // not slow down, and the expectation below then fails instead of the test hanging.
    while (car->forwardSpeed() > 0.5f && braked < 3.0f) {
        advance(0.1f);
        braked += 0.1f;
    }
    Touch("Btn Break", false, 2);
    EXPECT_LT(braked, 1.5f) << "the brake pedal stops it";
    EXPECT_GT(Distance(car->transform().position(), start), 5.0f);
    const Vector3 camera = GameObject::Find("Car Camera")->transform().position();
    // The ideal camera place is 6.5 behind the car. Only the ground distance is compared with it,
    // and height has its own check.
    const Vector3 behind = car->transform().position() - car->transform().forward() * 6.5f;
    EXPECT_LT(Flat(camera, behind), 2.0f) << "the camera follows behind the car";
    EXPECT_GT(camera.y, car->transform().position().y + 1.5f);

    // Read before the button is pressed, so the player's new place is compared with the exit as it
    // stood at that moment.
    const Vector3 exit = control->CatOut->transform().position();
    Press("Btn CarOut");
    step();
    EXPECT_TRUE(player().activeSelf());
    EXPECT_LT(Flat(player().transform().position(), exit), 0.2f);
    EXPECT_FALSE(Shown("Car Camera"));
    EXPECT_FALSE(control->driven());
    EXPECT_TRUE(Shown("GamePanl"));
    advance(0.2f);
    EXPECT_TRUE(Shown("Btn CarIn")) << "still by the car: it can get in again";
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

// The weapon display and the on-foot controls would cover the pedals' labels: while driving
// only the car's screen shows, and getting out brings the player's screen back.
TEST_F(SandboxCarTest, DrivingShowsTheCarsControlsInPlaceOfThePlayersScreen) {
    const char* onFoot[] = {"WeaponHud", "Crosshair", "Stick Move", "Look Pad",
                            "Btn Fire",  "Btn Jump",  "Btn Car"};
    const char* inCar[] = {"Btn Throttle", "Btn Break", "Btn Light", "Btn Right", "Btn CarOut"};
    CallCar();
    for (const char* name : onFoot) EXPECT_TRUE(Shown(name)) << name << " on foot";
    for (const char* name : inCar) EXPECT_FALSE(Shown(name)) << name << " on foot";
    GetIn();
    for (const char* name : onFoot) EXPECT_FALSE(Shown(name)) << name << " in the car";
    for (const char* name : inCar) EXPECT_TRUE(Shown(name)) << name << " in the car";
    Press("Btn CarOut");
    step();
    for (const char* name : onFoot) EXPECT_TRUE(Shown(name)) << name << " out again";
    for (const char* name : inCar) EXPECT_FALSE(Shown(name)) << name << " out again";
    int displays = 0;
    // Inactive canvases are included, so a second display that is merely hidden would be counted
    // too.
    for (const Canvas* canvas : FindObjectsOfType<Canvas>(true))
        displays += canvas->name() == "WeaponHud";
    EXPECT_EQ(displays, 1) << "the same display comes back, no second one";
}

// The engine runs while the player drives: low and quiet standing, higher and louder with the
// throttle and the speed, held while the game is paused, and silent once the player is out.
TEST_F(SandboxCarTest, TheEngineRunsWhileDrivenFollowingSpeedAndThrottle) {
    CallCar();
    const CarEngineSound* sound = car->GetComponent<CarEngineSound>();
    ASSERT_NE(sound, nullptr);
    const AudioSource* engine = sound->source.get();
    ASSERT_NE(engine, nullptr);
    EXPECT_FALSE(engine->isPlaying()) << "a parked car is silent";
    GetIn();
    advance(1.0f);
    ASSERT_TRUE(engine->isPlaying());
    EXPECT_TRUE(engine->loop());
    EXPECT_EQ(engine->spatialBlend(), 1.0f) << "heard from where the car is";
    // Compares addresses: the sound must sit on the car's own object, so that it moves with the
    // car.
    EXPECT_EQ(&engine->gameObject(), &car->gameObject());
    // The standing engine is measured after a second of running, and the later comparisons are
    // made against this pair.
    const float idlePitch = engine->pitch(), idleVolume = engine->volume();

    Key("upArrow", true);
    // After so short a time the car is still slow, so this first rise comes mostly from the
    // throttle. The further 0.3 asked for below has to come from speed.
    advance(0.3f);
    const float revving = engine->pitch();
    EXPECT_GT(revving, idlePitch + 0.05f) << "the throttle revs it at once";
    advance(2.5f);
    EXPECT_GT(engine->pitch(), revving + 0.3f) << "higher as it gathers speed";
    EXPECT_GT(engine->volume(), idleVolume + 0.3f);
    const float driving = engine->pitch();
    Key("upArrow", false);
    advance(0.5f);
    EXPECT_LT(engine->pitch(), driving) << "off the throttle the revs drop";
    Key("downArrow", true);
    while (car->forwardSpeed() > 0.3f) advance(0.1f);
    // The key is let go once the car has nearly stopped, because holding it longer would make the
    // car back away.
    Key("downArrow", false);
    advance(2.0f);
    EXPECT_NEAR(engine->pitch(), idlePitch, 0.1f) << "back to idle standing";
    EXPECT_NEAR(engine->volume(), idleVolume, 0.05f);

    // Losing focus pauses the game. After focus returns the test still presses the resume button
    // before it expects the engine to be heard.
    Application::SetFocused(false);  // the pause
    step();
    EXPECT_FALSE(engine->isPlaying()) << "paused with the game";
    Application::SetFocused(true);
    Press("Btn Resume");
    step(2);
    EXPECT_TRUE(engine->isPlaying());

    Press("Btn CarOut");
    step(2);
    EXPECT_FALSE(engine->isPlaying()) << "silent once the player is out";
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

TEST_F(SandboxCarTest, CalledAgainTheSameCarComesBackInFrontOfThePlayer) {
    CallCar();
    const Vector3 first = car->transform().position();
    EXPECT_LT(Flat(first, InFrontOfThePlayer()), 0.3f);
    GetIn();
    Key("upArrow", true);
    // Three seconds of driving take the car more than 8 from where it came, so the second call has
    // a real distance to undo.
    advance(3.0f);
    Key("upArrow", false);
    Press("Btn CarOut");
    advance(1.0f);
    ASSERT_GT(Flat(car->transform().position(), first), 8.0f);

    // Moves the player as well, so the car must come to the present place in front of the player
    // and not to the earlier one.
    player().transform().set_position(Vector3(-10.0f, 0.05f, -20.0f));
    advance(0.2f);
    CallCar();
    EXPECT_EQ(FindObjectsOfType<CarController>().size(), 1u) << "one car, moved";
    EXPECT_LT(Flat(car->transform().position(), InFrontOfThePlayer()), 0.3f);
    EXPECT_GT(car->transform().up().y, 0.99f);
    EXPECT_NEAR(car->forwardSpeed(), 0.0f, 0.2f) << "it arrives standing";
    GetIn();
    EXPECT_TRUE(control->driven());
}

TEST_F(SandboxCarTest, CleaningUpWhileDrivingPutsThePlayerOutFirst) {
    Press("Btn Spawn Nextbot 0");
    CallCar();
    GetIn();
    Key("upArrow", true);
    advance(2.0f);
    Key("upArrow", false);
    // Read before the clean-up, which sends the car back to its parent's origin. No frame has run
    // since the key was let go, so the car is still moving when the clean-up starts.
    const Vector3 exit = control->CatOut->transform().position();
    level->CleanObjs();
    step();
    EXPECT_FALSE(level->IsIncar);
    EXPECT_TRUE(player().activeSelf());
    EXPECT_LT(Flat(player().transform().position(), exit), 0.3f) << "out where the car was";
    EXPECT_FALSE(level->Car->activeSelf());
    EXPECT_EQ(car->transform().localPosition(), Vector3(0.0f));
    EXPECT_TRUE(level->NextBots.empty());
    EXPECT_TRUE(Shown("GamePanl"));
    EXPECT_FALSE(Shown("CarPanl"));

    // The cleaned car can be called and driven again.
    CallCar();
    GetIn();
    Key("upArrow", true);
    advance(1.0f);
    Key("upArrow", false);
    EXPECT_GT(car->forwardSpeed(), 2.0f);
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

TEST_F(SandboxCarTest, ANextbotRunOverDiesOneTouchingAParkedCarLives) {
    CallCar();
    // A point just ahead of the car's middle, close enough for the nextbot put there to touch the
    // parked car.
    const Vector3 front = car->transform().position() + car->transform().forward() * 2.6f;
    Press("Btn Spawn Nextbot 0");
    Press("Btn Spawn Nextbot 1");
    ASSERT_EQ(level->NextBots.size(), 2u);
    // The references are copied out because the level's list shrinks when a nextbot dies. A
    // reference turns false once its object is destroyed, which the loop and the checks below use.
    const Ref<AI> standing = level->NextBots[0];
    const Ref<AI> runOver = level->NextBots[1];
    standing->GetComponent<NavMeshAgent>()->Warp(front);
    runOver->GetComponent<NavMeshAgent>()->Warp(Vector3(-20.0f, 0.0f, -20.0f));
    advance(1.0f);
    EXPECT_TRUE(standing) << "a parked car is no weapon";
    EXPECT_FALSE(standing->IsDead);

    // Moves the survivor out of the car's path, so that only the other nextbot can be hit. That
    // one goes 10 ahead, which gives the car room to gather speed.
    standing->GetComponent<NavMeshAgent>()->Warp(Vector3(20.0f, 0.0f, -20.0f));
    runOver->GetComponent<NavMeshAgent>()->Warp(car->transform().position() +
                                                car->transform().forward() * 10.0f);
    advance(0.5f);
    GetIn();
    Key("upArrow", true);
    // Stops as soon as the nextbot is gone. If it is missed, the run ends after 200 frames and the
    // next expectation fails.
    for (int frame = 0; frame < 200 && runOver; ++frame) step();
    Key("upArrow", false);
    EXPECT_FALSE(runOver) << "killed and removed by the sandbox";
    ASSERT_EQ(level->NextBots.size(), 1u);
    EXPECT_EQ(level->NextBots[0], standing);
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

}  // namespace
