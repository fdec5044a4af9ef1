// A spectator arena: nextbots hunt armed humans on the shared test map while the camera circles
// overhead. It shows the actors at work until the timed match takes over the maps.
#include <cmath>

#include "actors/humman.h"
#include "actors/nextbot.h"
#include "content/actor_templates.h"
#include "content/catalogue.h"
#include "content/scenes.h"
#include "content/test_map.h"
#include "platform/core/engine.h"
#include "platform/render/render.h"
#include "progression/game_manager.h"

namespace content {

namespace {

using namespace engine;

class OrbitCamera : public Component {
public:
    float radius = 34.0f;
    float height = 26.0f;
    float degreesPerSecond = 6.0f;

    void LateUpdate() override {
        const float a = Time::time() * degreesPerSecond * Mathf::Deg2Rad;
        transform().set_position({std::sin(a) * radius, height, -std::cos(a) * radius});
        transform().LookAt(Vec3::zero);
    }
};

// Gives a human its weapon: an armed human may shoot the nextbot that hunts it.
void Arm(Humman& human) {
    human.IsAttack = true;
    if (GameObject* weapon = human.Weapon.get()) weapon->SetActive(true);
}

void SpawnActors() {
    const auto& points = TestMapWaypoints();
    for (size_t i = 0; i < points.size(); ++i) {
        if (i % 2 == 0) {
            GameObject& go = Instantiate(NextbotPrefab(), points[i], QuaternionIdentity());
            Nextbot& bot = *go.GetComponent<Nextbot>();
            bot.CallReviveNextBot += ReviveAtWaypoint;
            bot.ChangeState(RoleState::None);
        } else {
            GameObject& go = Instantiate(HummanPrefab(), points[i], QuaternionIdentity());
            Humman& human = *go.GetComponent<Humman>();
            // Death disarms a human; here it comes back armed.
            human.CallReviveNextBot += [](AI& dead) {
                ReviveAtWaypoint(dead);
                Arm(static_cast<Humman&>(dead));
            };
            Arm(human);
            human.ChangeState(RoleState::None);
        }
    }
}

// Spawns once the map's objects and its navigation exist.
class ArenaDirector : public Component {
public:
    void Start() override { SpawnActors(); }
};

}  // namespace

void BuildArenaScene(World& world) {
    GameObject& managerObject = world.CreateGameObject("GameManager");
    GameManager& manager = managerObject.AddComponent<GameManager>();
    manager.GameMod = PlayerEnum::Hunman;
    manager.playerInfo = PlayerProfile();

    BuildTestMap(world);
    RenderSettings::set_skybox(RenderSettings::CreateSkyMaterial());
    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().set_rotation(Euler(55.0f, -40.0f, 0.0f));
    sun.AddComponent<Light>();
    GameObject& eye = world.CreateGameObject("Main Camera");
    eye.set_tag("MainCamera");
    eye.AddComponent<Camera>().set_fieldOfView(55.0f);
    eye.AddComponent<OrbitCamera>();
    world.CreateGameObject("Arena Director").AddComponent<ArenaDirector>();
}

}  // namespace content
