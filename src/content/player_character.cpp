/*
 * Assembles the first-person player in code, for either the armed human or the nextbot.
 * PlayerCharacterPrefab wraps BuildPlayer, which starts from the actor body, hangs the cameras and
 * arms below the root, and then adds the components that refer to them. The build order matters,
 * because later steps store pointers to objects made earlier or look them up on the root. Input
 * comes last: AddPlayerActions makes a set of actions, applies the saved key choices, and
 * RouteInput connects it to the finished root.
 */
#include "content/player_character.h"

#include <exception>

#include "actors/player.h"
#include "character/camera_height.h"
#include "character/camera_look.h"
#include "character/character.h"
#include "character/character_animation_event_handler.h"
#include "character/crouching_input.h"
#include "character/cursor_lock.h"
#include "character/footstep_player.h"
#include "character/ia_player.h"
#include "character/interactor.h"
#include "character/laser_toggle_input.h"
#include "character/leaning_input.h"
#include "character/lower_weapon.h"
#include "character/movement.h"
#include "character/player_input_routing.h"
#include "character/view_clearance.h"
#include "content/actor_templates.h"
#include "content/first_person_animation.h"
#include "content/first_person_feel.h"
#include "content/first_person_weapons.h"
#include "content/footstep_surface.h"
#include "content/primitive_shapes.h"
#include "content/projectile_templates.h"
#include "content/sounds/weapon_sounds.h"
#include "kit/log.h"
#include "kit/time_handler.h"
#include "physics_gun/physics_gun_interaction_behavior.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/core/transform.h"
#include "platform/input/player_input.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "progression/game_settings.h"

namespace content {

using namespace engine;
namespace kit = Velmora::Brackfield;

namespace {

// The layer decides which of the two cameras draws an object, so a whole subtree has to change
// together.
void SetLayerRecursively(GameObject& go, int layer) {
    go.set_layer(layer);
    for (Transform* child : go.transform().children())
        SetLayerRecursively(child->gameObject(), layer);
}

// Upper arm, forearm and hand, one under the other, reaching forward from the shoulder.
void BuildArm(GameObject& arms, const char* name, float side, float elbowYaw,
              const std::shared_ptr<Material>& sleeve, const std::shared_ptr<Material>& skin) {
    // A side of -1 or 1 mirrors the shoulder about the middle, 0.2 to the left or right.
    GameObject& shoulder = Child(arms, name, Vector3(0.2f * side, -0.17f, 0.0f));
    GameObject& upper = Child(shoulder, "Upper Arm");
    // The capsule is turned to lie along the arm. Rotation and scale go on this shape and not on
    // the joint, or the forearm and hand would inherit them.
    ShapeChild(upper, "Sleeve", PrimitiveType::Capsule, Vector3(0.0f, 0.0f, 0.14f),
               Vector3(0.09f, 0.15f, 0.09f), sleeve)
        .transform()
        .set_localEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    GameObject& forearm = Child(upper, "Forearm", Vector3(0.0f, 0.0f, 0.28f));
    // Turning the joint swings the hand along with the forearm. The arms pass yaws of 40 and -12,
    // opposite signs, so both bend towards the middle.
    forearm.transform().set_localEulerAngles(Vector3(-10.0f, elbowYaw, 0.0f));
    ShapeChild(forearm, "Sleeve", PrimitiveType::Capsule, Vector3(0.0f, 0.0f, 0.13f),
               Vector3(0.075f, 0.14f, 0.075f), sleeve)
        .transform()
        .set_localEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    GameObject& hand = Child(forearm, "Hand", Vector3(0.0f, 0.0f, 0.27f));
    ShapeChild(hand, "Palm", PrimitiveType::Cube, Vector3(0.0f, 0.0f, 0.04f),
               Vector3(0.06f, 0.03f, 0.08f), skin);
}

void RouteInput(GameObject& root) {
    // When the actions cannot be set up the failure is already logged, and the player is still
    // built, only without routed input.
    if (PlayerInput* input = AddPlayerActions(root)) kit::RoutePlayerInput(*input, root);
}

void BuildPlayer(GameObject& root, PlayerEnum mode) {
    const bool nextbot = mode == PlayerEnum::Nextbots;
    // The body must come first: it has to supply the CharacterController, which the next line
    // dereferences without a check.
    PlayerBodyPrefab(mode).Build(root);
    auto& controller = *root.GetComponent<CharacterController>();

    auto& character = root.AddComponent<kit::Character>();
    // Three seconds of flight; the flight boost (and the tutorial) start with a full bar.
    character.FlyEnergy = 0.3f;
    auto& movement = root.AddComponent<kit::Movement>();
    movement.MyplayerEnum = mode;
    // A jump of about 1.2 m at about 5 m/s, falling faster than it rises.
    movement.jumpForce = 2.4f;
    movement.jumpGravity = 10.0f;
    movement.gravity = 20.0f;
    // Enough to shove a crate across the floor against its friction.
    movement.rigidbodyPushForce = 8.0f;

    // The cameras hang below the rig alone. The other two objects are bare anchors whose
    // transforms Movement receives, the nextbot's raised by kNextbotCameraRaise.
    GameObject& rig = Child(root, "Camera Rig");
    GameObject& hunmanAnchor = Child(root, "Hunman Camera");
    GameObject& nextbotAnchor =
        Child(root, "Nextbots Camera", Vector3(0.0f, kNextbotCameraRaise, 0.0f));
    movement.CamTrans = &rig.transform();
    movement.HunmanCamTrans = &hunmanAnchor.transform();
    movement.NextbotsCamTrans = &nextbotAnchor.transform();

    // Height and look sit on separate nested objects, so each has its own transform to work on.
    // Whatever moves a parent in this chain carries the cameras and arms below it.
    GameObject& height = Child(rig, "Camera Height");
    height.AddComponent<kit::CameraHeight>().characterController = &controller;
    GameObject& eye = Child(height, "World Camera");
    auto& world = eye.AddComponent<Camera>();
    world.set_fieldOfView(character.fieldOfView);
    world.set_nearClipPlane(0.05f);
    // Leaves out the arms, which the second camera draws, and the player's own body, which would
    // otherwise appear in front of the eye.
    world.set_cullingMask(LayerMask::kEverything & ~(1 << kFirstPersonLayer) &
                          ~(1 << kOwnBodyLayer));
    if (Player* actor = root.GetComponent<Player>()) actor->eye = world;
    eye.AddComponent<kit::CameraLook>();
    eye.AddComponent<AudioListener>();
    // Off the walls, not off the actors, bullets and zones that pass by.
    auto& clearance = eye.AddComponent<kit::ViewClearance>();
    clearance.head = height.transform();
    clearance.layerMask =
        LayerMask::kEverything & ~((1 << kFirstPersonLayer) | (1 << kOwnBodyLayer) |
                                   (1 << kSightLayer) | (1 << kMonsterLayer) | (1 << kZoneLayer) |
                                   (1 << kProjectileLayer) | (1 << kRagdollLayer));

    // The second camera has a higher depth, so it renders after the world view. It clears depth
    // only: the world picture stays, and the arms and weapon are drawn over it even where a wall
    // is nearer. It sees just the first-person layer and has its own field of view.
    GameObject& armsEye = Child(eye, "Arms Camera");
    auto& armsCamera = armsEye.AddComponent<Camera>();
    armsCamera.set_fieldOfView(character.fieldOfViewWeapon);
    armsCamera.set_nearClipPlane(0.01f);
    armsCamera.set_depth(1.0f);
    armsCamera.set_clearFlags(CameraClearFlags::Depth);
    armsCamera.set_cullingMask(1 << kFirstPersonLayer);
    // The nextbot has no hands to show.
    armsCamera.set_enabled(!nextbot);

    GameObject& arms = Child(armsEye, "Arms");
    arms.set_layer(kFirstPersonLayer);
    auto& animator = arms.AddComponent<Animator>();
    animator.set_runtimeAnimatorController(ArmsController());
    arms.AddComponent<kit::CharacterAnimationEventHandler>();
    BuildArm(arms, "Arm Left", -1.0f, 40.0f, MakeMaterial(Color(0.2f, 0.3f, 0.2f)),
             MakeMaterial(Color(0.85f, 0.65f, 0.5f)));
    BuildArm(arms, "Arm Right", 1.0f, -12.0f, MakeMaterial(Color(0.2f, 0.3f, 0.2f)),
             MakeMaterial(Color(0.85f, 0.65f, 0.5f)));
    // The right hand closes on the grip; the left one reaches under the barrel.
    GameObject& mount = Child(arms, kArmsWeaponMountName, Vector3(0.12f, -0.16f, 0.62f));
    // The container is made in both modes but filled only for the human.
    GameObject& weapons = Child(mount, kArmsWeaponsName);
    GameObject& knife =
        ShapeChild(arms, "Knife", PrimitiveType::Cube, Vector3(-0.15f, -0.15f, 0.5f),
                   Vector3(0.02f, 0.01f, 0.2f), MakeMaterial(Color(0.75f, 0.75f, 0.8f)));
    if (!nextbot) {
        BuildInventory(weapons);
        // The physics gun aims with the view and turns what it holds with the body.
        for (auto* gun :
             weapons.GetComponentsInChildren<kit::PhysicsGunInteractionBehavior>(true)) {
            // The search includes inactive objects, so a gun that is not currently in hand gets
            // its references too.
            gun->_camera = &world;
            gun->PlayerTransform = &root.transform();
        }
    }

    character.characterAnimator = &animator;
    character.cameraWorld = &world;
    character.cameraDepth = &armsCamera;
    character.knife = &knife;
    character.grenadeTemplate = HandGrenadePrefab();
    character.audioClipsMelee = {sounds::SwingSound(0), sounds::SwingSound(1)};
    character.audioClipsGrenadeThrow = {sounds::SwingSound(2)};
    // This lookup has to follow BuildInventory. The nextbot skips that step, so its inventory
    // pointer is null, here and in the components that copy it below.
    character.inventory = weapons.GetComponent<kit::InventoryBehaviour>();
    character.NextBotRun = nextbot;
    // Ten seconds of sprint at the start (an empty bar would let the nextbot run without ever
    // draining it).
    if (nextbot) character.NextBotRunEnergy = 1.0f;
    if (nextbot) {
        // Before the tilt each wing reaches from 0.1 to 1.3 sideways, leaving a gap of 0.2 behind
        // the back. The wings hang on the root and not on the arms, so the layer change below does
        // not touch them.
        GameObject& wings = Child(root, "Wings", Vector3(0.0f, 1.6f, -0.3f));
        const auto feather = MakeMaterial(Color(0.95f, 0.95f, 1.0f));
        ShapeChild(wings, "Wing Left", PrimitiveType::Cube, Vector3(-0.7f, 0.0f, 0.0f),
                   Vector3(1.2f, 0.05f, 0.5f), feather)
            .transform()
            .set_localEulerAngles(Vector3(0.0f, 0.0f, 20.0f));
        ShapeChild(wings, "Wing Right", PrimitiveType::Cube, Vector3(0.7f, 0.0f, 0.0f),
                   Vector3(1.2f, 0.05f, 0.5f), feather)
            .transform()
            .set_localEulerAngles(Vector3(0.0f, 0.0f, -20.0f));
        character.WingsObj = &wings;
    }
    // Runs after the arms, knife and weapons exist. A part added under the arms later would keep
    // its own layer and could be missed by the arms camera.
    SetLayerRecursively(arms, kFirstPersonLayer);

    root.AddComponent<kit::CursorLock>().playerCharacter = &character;
    auto& lower = root.AddComponent<kit::LowerWeapon>();
    lower.characterAnimator = &animator;
    lower.characterBehaviour = &character;
    lower.inventoryBehaviour = character.inventory;
    // Character and LowerWeapon point at each other, so this half of the link waits until the
    // component exists.
    character.lowerWeapon = &lower;
    auto& crouch = root.AddComponent<kit::CrouchingInput>();
    crouch.characterBehaviour = &character;
    crouch.movementBehaviour = &movement;
    auto& lean = root.AddComponent<kit::LeaningInput>();
    lean.characterBehaviour = &character;
    lean.characterAnimator = &animator;
    auto& laser = root.AddComponent<kit::LaserToggleInput>();
    laser.animator = &animator;
    laser.inventoryBehaviour = character.inventory;
    // There are no weapons in this mode for the laser toggle to act on.
    if (nextbot) laser.set_enabled(false);
    // The eye is passed instead of the root, so interaction can follow where the player looks and
    // not just where the body faces.
    root.AddComponent<kit::Interactor>().interactor = &eye.transform();
    root.AddComponent<kit::TimeHandler>();

    auto& steps = root.AddComponent<kit::FootstepPlayer>();
    auto& source = root.AddComponent<AudioSource>();
    // The source has no clip yet and must stay silent until footsteps use it.
    source.set_playOnAwake(false);
    steps.audioSource = &source;
    steps.movementBehaviour = &movement;
    steps.characterAnimator = &animator;
    auto& ground = root.AddComponent<FootstepSurface>();
    ground.footsteps = steps;
    // Both clips are taken from the surface's initial ground value, so the footstep player has
    // sounds from the start.
    steps.audioClipWalking = sounds::FootstepSound(ground.ground, false);
    steps.audioClipRunning = sounds::FootstepSound(ground.ground, true);

    // These two calls receive the root once its components and children are in place; a component
    // added after them would not be there for them to find.
    AddFirstPersonFeel(root);
    RouteInput(root);
}

}  // namespace

Prefab PlayerCharacterPrefab(PlayerEnum mode) {
    // The mode is captured by value because the lambda is kept in the prefab and runs after this
    // function has returned.
    return Prefab(mode == PlayerEnum::Nextbots ? "NextbotPlayerCharacter" : "PlayerCharacter",
                  [mode](GameObject& root) { BuildPlayer(root, mode); });
}

void ApplyBindingOverrides(engine::InputActionMap& map) {
    // The settings are read at the time of the call, so a later change does not reach a map that
    // was already set up. A rejected entry does not stop the ones after it.
    for (const auto& [target, path] : GameSettings::current().bindingOverrides) {
        std::string why;
        if (!map.OverrideKeyboardBinding(target, path, &why))
            engine::Debug::LogErrorf("Settings: the key '{}' for '{}' is not used: {}.", path,
                                     target, why);
    }
}

PlayerInput* AddPlayerActions(GameObject& go, const std::function<void(InputActionMap&)>& extend) {
    // The component is added before anything can fail, so after a null result it remains on the
    // object without actions.
    auto& input = go.AddComponent<PlayerInput>();
    try {
        kit::IA_Player actions;
        // Overrides come before the extension, so they see only the authored bindings and not
        // those that extend adds. Both come before set_actions, which hands over the finished
        // asset.
        ApplyBindingOverrides(actions.Player().Get());
        if (extend) extend(actions.Player().Get());
        input.set_actions(actions.asset());
        input.set_defaultActionMap("Player");
    } catch (const std::exception& e) {
        // An exception derived from std::exception and thrown by extend ends here as well, and the
        // caller just gets null.
        kit::Log::oopsie(e, &go);
        return nullptr;
    }
    return &input;
}

}  // namespace content
