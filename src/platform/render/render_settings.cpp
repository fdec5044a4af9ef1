#include "platform/render/render_settings.h"

#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace engine {

namespace {
RenderSystem& System() {
    return World::current().GetSubsystem<RenderSystem>();
}
}  // namespace

std::shared_ptr<Material> RenderSettings::skybox() {
    return System().skybox;
}
void RenderSettings::set_skybox(std::shared_ptr<Material> material) {
    System().skybox = std::move(material);
}
Color RenderSettings::ambientLight() {
    return System().ambientLight;
}
void RenderSettings::set_ambientLight(const Color& c) {
    System().ambientLight = c;
}

std::shared_ptr<Material> RenderSettings::CreateSkyMaterial(const Color& sky, const Color& horizon,
                                                            const Color& ground) {
    auto m = Material::Create("Sky");
    m->set_name("Sky");
    m->SetColor("_SkyColor", sky);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_GroundColor", ground);
    m->SetFloat("_SunSize", 0.04f);
    return m;
}

}  // namespace engine
