/*
 * Builds a small scene in which objects turn, appear and vanish without input. Spinner turns the
 * four boxes at different speeds. SparkFountain runs an endless routine that instantiates the
 * spark prefab near itself, and a Spark drifts up and destroys itself when its lifetime ends. With
 * a spark every 0.25 s that lasts 1.5 s, about six are alive at once.
 */
#include <cmath>

#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/render/render.h"

namespace content {

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float degreesPerSecond = 90.0f;
    void Update() override {
        transform().Rotate(Vector3(0.0f, degreesPerSecond * Time::deltaTime(), 0.0f));
    }
};

class Spark : public Component {
public:
    float lifetime = 1.5f;
    void Start() override { Destroy(&gameObject(), lifetime); }
    // World space keeps the path vertical however the spark is turned; at one unit per second it
    // climbs about 1.5 units in its life.
    void Update() override { transform().Translate(Vec3::up * Time::deltaTime(), Space::World); }
};

// Throws a spark every so often, so the demo exercises templates, routines and destroys.
class SparkFountain : public Component {
public:
    Prefab spark;
    float interval = 0.25f;

    void Start() override { StartCoroutine(Emit()); }

    // Spawns before it waits, so the first spark needs no interval to pass. The interval is read
    // again on each round, so a change applies from the next wait.
    Routine Emit() {
        for (;;) {
            const Vector3 offset(Random::Range(-1.0f, 1.0f), 0.0f, Random::Range(-1.0f, 1.0f));
            Instantiate(spark, transform().position() + offset, QuaternionIdentity());
            co_await WaitForSeconds(interval);
        }
    }
};

std::shared_ptr<Material> Tinted(const Color& c) {
    auto m = Material::Create("Lit");
    m->set_color(c);
    return m;
}

Prefab SparkPrefab() {
    return Prefab("Spark", [](GameObject& root) {
        root.AddComponent<MeshFilter>().set_mesh(Mesh::Builtin(PrimitiveType::Sphere));
        root.AddComponent<MeshRenderer>().set_sharedMaterial(Tinted({1.0f, 0.55f, 0.1f}));
        root.transform().set_localScale(Vector3(0.15f));
        root.AddComponent<Spark>();
    });
}

}  // namespace

void BuildDemoScene(World& world) {
    RenderSettings::set_skybox(RenderSettings::CreateSkyMaterial());
    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().set_rotation(Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>();
    GameObject& eye = world.CreateGameObject("Main Camera");
    eye.set_tag("MainCamera");
    eye.transform().set_position({0.0f, 2.5f, -3.0f});
    eye.transform().LookAt({0.0f, 0.5f, 5.0f});
    eye.AddComponent<Camera>();
    GameObject& floor = CreatePrimitive(PrimitiveType::Plane, "Floor");
    floor.GetComponent<MeshRenderer>()->set_sharedMaterial(Tinted({0.55f, 0.6f, 0.55f}));
    for (int i = 0; i < 4; ++i) {
        GameObject& box =
            CreatePrimitive(PrimitiveType::Cube, "Spinning Box " + std::to_string(i + 1));
        // Centres the row on x = 0: the boxes stand at -3, -1, 1 and 3.
        box.transform().set_position(Vector3(float(i) * 2.0f - 3.0f, 0.5f, 5.0f));
        box.GetComponent<MeshRenderer>()->set_sharedMaterial(
            Tinted({0.2f + 0.2f * float(i), 0.3f, 0.8f - 0.15f * float(i)}));
        box.AddComponent<Spinner>().degreesPerSecond = 45.0f * float(i + 1);
    }
    GameObject& fountain = world.CreateGameObject("Spark Fountain");
    // The prefab has to be set before Start runs, since the routine uses it ahead of its first
    // wait.
    fountain.AddComponent<SparkFountain>().spark = SparkPrefab();
}

}  // namespace content
