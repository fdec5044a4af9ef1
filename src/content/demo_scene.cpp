#include <cmath>

#include "content/scenes.h"
#include "platform/core/engine.h"

namespace content {

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float degreesPerSecond = 90.0f;
    void Update() override { transform().Rotate(Vector3(0.0f, degreesPerSecond * Time::deltaTime(), 0.0f)); }
};

class Spark : public Component {
public:
    float lifetime = 1.5f;
    void Start() override { Destroy(&gameObject(), lifetime); }
    void Update() override { transform().Translate(Vec3::up * Time::deltaTime(), Space::World); }
};

// Throws a spark every so often, so the demo exercises templates, routines and destroys.
class SparkFountain : public Component {
public:
    Prefab spark;
    float interval = 0.25f;

    void Start() override { StartCoroutine(Emit()); }

    Routine Emit() {
        for (;;) {
            const Vector3 offset(Random::Range(-1.0f, 1.0f), 0.0f, Random::Range(-1.0f, 1.0f));
            Instantiate(spark, transform().position() + offset, QuaternionIdentity());
            co_await WaitForSeconds(interval);
        }
    }
};

Prefab SparkPrefab() {
    return Prefab("Spark", [](GameObject& root) { root.AddComponent<Spark>(); });
}

}  // namespace

void BuildDemoScene(World& world) {
    for (int i = 0; i < 4; ++i) {
        GameObject& box = world.CreateGameObject("Spinning Box " + std::to_string(i + 1));
        box.transform().SetPosition(Vector3(float(i) * 2.0f - 3.0f, 0.5f, 5.0f));
        box.AddComponent<Spinner>().degreesPerSecond = 45.0f * float(i + 1);
    }
    GameObject& fountain = world.CreateGameObject("Spark Fountain");
    fountain.AddComponent<SparkFountain>().spark = SparkPrefab();
}

}  // namespace content
