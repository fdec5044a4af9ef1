#include "content/actor_templates.h"

#include <cmath>
#include <vector>

#include "actors/allies.h"
#include "actors/hit_zone_trigger.h"
#include "actors/humman.h"
#include "actors/locomotion_feed.h"
#include "actors/nextbot.h"
#include "actors/player.h"
#include "content/actor_animation.h"
#include "content/actor_figures.h"
#include "content/falling_figure.h"
#include "content/lifetime.h"
#include "content/nextbot_models.h"
#include "content/primitive_shapes.h"
#include "content/sounds/nextbot_voices.h"
#include "frontend/next_bot_info.h"
#include "frontend/player_skin.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_2d.h"
#include "progression/next_skin.h"

using namespace engine;

namespace content {

namespace {

constexpr float kBodyHeight = 2.0f;
constexpr float kBodyRadius = 0.4f;
// Wider than the agent, whose crowd keeps bodies one agent diameter apart: a nextbot that
// catches up with someone touches them.
constexpr float kHitZoneRadius = 0.6f;

// Actors move by their agents, not by forces; their bodies only report contacts. Contacts are
// reported when one side is dynamic, or a character controller meets a body. Humans are the
// ones that die by touch, so theirs is dynamic (and frozen: the agent places it); the others are
// kinematic, so a crowd of nextbots costs no contacts among itself.
enum class BodyKind { Kinematic, Touchable };
void AddActorBody(GameObject& root, BodyKind kind) {
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.set_useGravity(false);
    if (kind == BodyKind::Kinematic) {
        body.set_isKinematic(true);
    } else {
        body.set_constraints(RigidbodyConstraints::FreezeAll);
    }
}

CapsuleCollider& AddCapsule(GameObject& go) {
    CapsuleCollider& capsule = go.AddComponent<CapsuleCollider>();
    capsule.set_height(kBodyHeight);
    capsule.set_radius(kBodyRadius);
    capsule.set_center(Vector3(0.0f, kBodyHeight * 0.5f, 0.0f));
    return capsule;
}

std::shared_ptr<AnimatorController> ActorController(const char* name,
                                                    std::initializer_list<const char*> actions) {
    auto controller = AnimatorController::Create(name);
    const int layer = controller->AddLayer("Base Layer");
    controller->AddState(layer, "Idle", AnimationClip::Create("Idle", 1.0f, true));
    for (const char* action : actions) {
        controller->AddState(layer, action, AnimationClip::Create(action, 0.5f))
            .AddTransition("Idle")
            .WithExitTime(1.0f);
    }
    return controller;
}

std::shared_ptr<AnimatorController> NextbotController() {
    static const auto controller = ActorController("Nextbot", {"Attack"});
    return controller;
}

NavMeshAgent& AddAgent(GameObject& root, float speed) {
    NavMeshAgent& agent = root.AddComponent<NavMeshAgent>();
    agent.set_speed(speed);
    agent.set_radius(kBodyRadius);
    agent.set_height(kBodyHeight);
    return agent;
}

std::shared_ptr<NextSkin> DefaultNextSkin() {
    static const auto skin = [] {
        auto made = MakeNextSkin("Default", Color(0.95f, 0.85f, 0.7f, 1.0f), 0);
        made->audioClip = sounds::NextbotVoice(0);
        return made;
    }();
    return skin;
}

// The skin's sound, looping around the nextbot. It carries across a map, so a chase is heard
// coming: full volume within a few metres, half at twice that, a tenth at ten times; far off it
// also loses some of its highs to the air and most of its direction (heard "somewhere"), which
// sharpens into a side as it closes in.
AudioSource& AddVoice(GameObject& go) {
    AudioSource& source = go.AddComponent<AudioSource>();
    source.set_spatialBlend(1.0f);
    source.set_loop(true);
    source.set_minDistance(kVoiceFullVolumeDistance);
    source.set_rolloff(1.0f);
    source.set_maxDistance(20.0f * kVoiceFullVolumeDistance);
    source.set_airAbsorption(3.0f);
    source.set_farSpread(0.7f);
    return source;
}

void AttachNextbotSkinHolder(GameObject& root, SpriteRenderer& sprite, Animator& animator) {
    NextBotInfo& info = root.AddComponent<NextBotInfo>();
    info.spriteRenderer = sprite;
    info.audioSource = AddVoice(root);
    info.animator = animator;
    info.ModObj1 = root.transform().Find("Model1")->gameObject();
    info.ModObj2 = root.transform().Find("Model2")->gameObject();
    // Until a spawner hands it one.
    info.nextSkin = DefaultNextSkin();
}

void AttachPlayerSkin(GameObject& root) {
    GameObject& face = Child(root, "Face");
    face.set_layer(kOwnBodyLayer);
    SpriteRenderer& sprite = face.AddComponent<SpriteRenderer>();
    sprite.set_alignment(SpriteAlignment::Upright);
    PlayerSkin& skin = root.AddComponent<PlayerSkin>();
    skin.spriteRenderer = sprite;
    skin.audioSource = AddVoice(root);
    // The player's own voice is heard from inside: kept under the hunted ones'.
    skin.audioSource->set_volume(0.4f);
}

}  // namespace

void ConfigureActorLayers(World& world) {
    PhysicsWorld& physics = world.GetSubsystem<PhysicsWorld>();
    physics.IgnoreLayerCollision(kSightLayer, kSightLayer);
    physics.IgnoreLayerCollision(kSightLayer, kMonsterLayer);
    physics.IgnoreLayerCollision(kMonsterLayer, kMonsterLayer);
    physics.IgnoreLayerCollision(kSightLayer, kZoneLayer);
    physics.IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);
    physics.IgnoreLayerCollision(kProjectileLayer, kSightLayer);
    physics.IgnoreLayerCollision(kProjectileLayer, kZoneLayer);
    for (int layer : {kSightLayer, kMonsterLayer, kZoneLayer})
        physics.IgnoreLayerCollision(kRagdollLayer, layer);
}

std::shared_ptr<Sprite> NextbotFaceSprite(const Color& color) {
    constexpr int kSize = 64;
    const Color32 skin(uint8_t(color.r * 255.0f), uint8_t(color.g * 255.0f),
                       uint8_t(color.b * 255.0f), 255);
    const Color32 ink(20, 20, 20, 255);
    std::vector<Color32> pixels(size_t(kSize * kSize), skin);
    auto at = [&](int x, int y) -> Color32& { return pixels[size_t(y * kSize + x)]; };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const auto eye = [&](int cx, int cy) {
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 36;
            };
            const bool mouth = y >= 14 && y <= 22 && x >= 16 && x <= 48 &&
                               std::abs(y - (14 + (x - 32) * (x - 32) / 32)) <= 2;
            if (eye(22, 42) || eye(42, 42) || mouth) at(x, y) = ink;
        }
    }
    auto sprite = Sprite::Create(Texture2D::Create(kSize, kSize, std::move(pixels)),
                                 Rect(0.0f, 0.0f, float(kSize), float(kSize)), Vector2(0.5f, 0.0f),
                                 float(kSize) / kBodyHeight);
    sprite->set_name("NextbotFace");
    return sprite;
}

std::shared_ptr<NextSkin> MakeNextSkin(const char* name, const Color& color, int price) {
    auto skin = std::make_shared<NextSkin>();
    skin->name = name;
    skin->spr = NextbotFaceSprite(color);
    skin->BuyMoney = price;
    return skin;
}

Prefab DeathEffectPrefab() {
    static const Prefab prefab("DeathEffect", [](GameObject& root) {
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * 1.047f;
            GameObject& bit =
                Child(root, "Bit", Vector3(std::cos(a) * 0.3f, 0.2f, std::sin(a) * 0.3f));
            bit.transform().set_localScale(Vector3(0.15f));
            AddShape(bit, PrimitiveType::Sphere, Color(0.8f, 0.1f, 0.1f, 1.0f));
        }
        root.AddComponent<Lifetime>().seconds = kEffectLifetime;
    });
    return prefab;
}

namespace {
// The jointed figure that falls where one died, gone after a while.
Prefab RagdollPrefab(const char* name, FigureKind kind, LimpRoot at) {
    return Prefab(name, [kind, at](GameObject& root) {
        BuildLimpFigure(root, kind, at);
        root.AddComponent<Lifetime>().seconds = kRagdollLifetime;
    });
}
}  // namespace

Prefab HummanRagdollPrefab() {
    static const Prefab prefab = RagdollPrefab("HummanRagdoll", FigureKind::Humman, LimpRoot::Hips);
    return prefab;
}

Prefab AlliesRagdollPrefab() {
    static const Prefab prefab = RagdollPrefab("AlliesRagdoll", FigureKind::Allies, LimpRoot::Hips);
    return prefab;
}

Prefab PlayerRollPrefab() {
    // Left at the player's own position, its feet where the player's were.
    static const Prefab prefab = RagdollPrefab("PlayerRoll", FigureKind::Player, LimpRoot::Feet);
    return prefab;
}

Prefab NextbotPrefab() {
    static const Prefab prefab("Nextbot", [](GameObject& root) {
        // The body collider is the root's, so whatever strikes it finds the actor on the same
        // object (projectiles ask it for its AI).
        root.set_tag("HitZone");
        root.set_layer(kMonsterLayer);
        AddActorBody(root, BodyKind::Kinematic);
        AddCapsule(root).set_radius(kHitZoneRadius);
        AddAgent(root, 6.0f);
        Animator& animator = root.AddComponent<Animator>();
        animator.set_runtimeAnimatorController(NextbotController());

        Nextbot& nextbot = root.AddComponent<Nextbot>();
        nextbot.animator = animator;
        nextbot.BoolObj = DeathEffectPrefab();
        nextbot.CallShowDeath += [](AI& dead) { LeaveFallingFigure(dead.gameObject()); };
        root.AddComponent<HitZoneTrigger>().aI = nextbot;

        // On a child, untagged: the detection range is no body to be struck. Its entries reach
        // the nextbot through the rigidbody on the root.
        GameObject& sightObject = Child(root, "Sight");
        sightObject.set_layer(kSightLayer);
        SphereCollider& sight = sightObject.AddComponent<SphereCollider>();
        sight.set_isTrigger(true);
        sight.set_radius(kNextbotSight);
        sight.set_center(Vector3(0.0f, 1.0f, 0.0f));

        GameObject& face = Child(root, "Face");
        SpriteRenderer& sprite = face.AddComponent<SpriteRenderer>();
        sprite.set_alignment(SpriteAlignment::Upright);

        // The skins that are solid in place of flat: shown by NextBotInfo.
        GameObject& robot = Child(root, "Model1");
        BuildRobotModel(robot);
        robot.SetActive(false);
        GameObject& ghost = Child(root, "Model2");
        BuildGhostModel(ghost);
        ghost.SetActive(false);
        AttachNextbotSkinHolder(root, sprite, animator);
    });
    return prefab;
}

// The figure and an animator that plays it, fed by the agent.
Animator& AddFigure(GameObject& root, FigureKind kind,
                    std::shared_ptr<AnimatorController> controller) {
    BuildFigure(root, kind);
    Animator& animator = root.AddComponent<Animator>();
    animator.set_runtimeAnimatorController(std::move(controller));
    root.AddComponent<LocomotionFeed>();
    return animator;
}

Prefab HummanPrefab() {
    static const Prefab prefab("Humman", [](GameObject& root) {
        root.set_tag("Player");
        AddActorBody(root, BodyKind::Touchable);
        AddCapsule(root);
        AddAgent(root, Humman::kWalkSpeed);
        AddFigure(root, FigureKind::Humman, HummanFigureController());
        GameObject& weapon = BuildHeldWeapon(root);

        Humman& humman = root.AddComponent<Humman>();
        humman.Weapon = weapon;
        humman.Ragdoll = HummanRagdollPrefab();
        humman.BoolObj = DeathEffectPrefab();
    });
    return prefab;
}

Prefab AlliesPrefab() {
    static const Prefab prefab("Allies", [](GameObject& root) {
        AddActorBody(root, BodyKind::Kinematic);
        AddAgent(root, 3.5f);
        Animator& animator = AddFigure(root, FigureKind::Allies, AlliesFigureController());

        Allies& allies = root.AddComponent<Allies>();
        allies.animator = animator;
        allies.Ragdoll = AlliesRagdollPrefab();
        root.set_tag("HitZone");
        AddCapsule(root);
        root.AddComponent<HitZoneTrigger>().aI = allies;
    });
    return prefab;
}

Prefab PlayerBodyPrefab(PlayerEnum mode) {
    auto build = [mode](GameObject& root) {
        CharacterController& controller = root.AddComponent<CharacterController>();
        controller.set_height(kBodyHeight);
        controller.set_radius(kBodyRadius);
        controller.set_center(Vector3(0.0f, kBodyHeight * 0.5f, 0.0f));
        Player& player = root.AddComponent<Player>();
        player.PlayerRoll = PlayerRollPrefab();
        if (mode == PlayerEnum::Nextbots) {
            root.set_tag("PlyaerHitZone");
            player.IsAttack = true;
            AttachPlayerSkin(root);
        } else {
            root.set_tag("Player");
        }
    };
    return Prefab(mode == PlayerEnum::Nextbots ? "NextbotPlayerBody" : "PlayerBody", build);
}

}  // namespace content
