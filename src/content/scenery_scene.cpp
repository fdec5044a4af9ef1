// The scenery developer scene: the surface textures on blocks mapped by world position, the
// sun's soft shadows and distance fog, seen down a street of brick blocks that fades into the
// horizon; for looking at the scenery and for its reference screenshot. Drawn only (no
// physics), so the render tests can build it with the renderer alone.
#include "content/scenes.h"
#include "content/surface_textures.h"
#include "platform/core/engine.h"
#include "platform/render/render.h"

namespace content {

namespace {

using namespace engine;

void Box(const char* name, const Vector3& centre, const Vector3& size,
         std::shared_ptr<Material> material, float yaw = 0.0f) {
    GameObject& go = CreatePrimitive(PrimitiveType::Cube, name);
    go.transform().set_position(centre);
    go.transform().set_eulerAngles({0.0f, yaw, 0.0f});
    go.transform().set_localScale(size);
    go.GetComponent<MeshRenderer>()->set_sharedMaterial(std::move(material));
}

}  // namespace

void BuildSceneryScene(World&) {
    const Color horizon(0.82f, 0.86f, 0.9f, 1.0f);
    RenderSettings::set_skybox(
        RenderSettings::CreateSkyMaterial({0.3f, 0.5f, 0.85f, 1.0f}, horizon));
    RenderSettings::set_fog(true);
    RenderSettings::set_fogMode(FogMode::ExponentialSquared);
    RenderSettings::set_fogColor(horizon);
    RenderSettings::set_fogDensity(0.02f);
    GameObject& sun = CreateGameObject("Sun");
    sun.transform().set_rotation(Euler(35.0f, 290.0f, 0.0f));
    Light& light = sun.AddComponent<Light>();
    light.set_shadows(LightShadows::Soft);
    light.set_shadowStrength(0.85f);

    GameObject& cam = CreateGameObject("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0.0f, 2.2f, -9.0f});
    cam.transform().LookAt({0.0f, 1.2f, 6.0f});
    cam.AddComponent<Camera>().set_fieldOfView(60.0f);

    Box("Ground", {0, -0.5f, 40}, {80, 1, 120}, PatternMaterial(Pattern::Grass, Color::white(), 3));
    Box("Plaza", {0, 0.01f, 0}, {12, 0.02f, 12},
        PatternMaterial(Pattern::Tiles, Color::white(), 2));
    Box("Street", {0, 0.01f, 40}, {6, 0.02f, 68},
        PatternMaterial(Pattern::Concrete, Color(0.5f, 0.5f, 0.52f, 1.0f), 6));
    Box("Wall", {-3.5f, 1.5f, 6}, {5, 3, 0.5f}, PatternMaterial(Pattern::Brick, Color::white(), 3));
    Box("Pillar", {2.5f, 2, 4}, {0.8f, 4, 0.8f},
        PatternMaterial(Pattern::Concrete, Color::white(), 3));
    const auto wood = PatternMaterial(Pattern::Wood, Color(0.95f, 0.8f, 0.6f, 1.0f), 0.0f);
    Box("Crate", {1.2f, 0.5f, 0.5f}, {1, 1, 1}, wood, 20.0f);
    Box("Crate Top", {1.0f, 1.5f, 0.6f}, {1, 1, 1}, wood, -10.0f);
    Box("Metal Block", {-2.0f, 0.6f, -1.5f}, {1.6f, 1.2f, 1.0f},
        PatternMaterial(Pattern::Metal, Color(0.45f, 0.6f, 0.95f, 1.0f), 2));
    // Houses along the street, further and further into the fog.
    const auto brick = PatternMaterial(Pattern::Brick, Color(1.0f, 0.92f, 0.88f, 1.0f), 3);
    for (int i = 0; i < 6; ++i) {
        const float z = 14.0f + 10.0f * float(i);
        Box("House", {-8, 3, z}, {8, 6, 7}, brick);
        Box("House", {8, 3, z + 5}, {8, 6, 7}, brick);
    }
}

}  // namespace content
