/*
 * Static front for two separate stores. Sky, ambient light, fog and shadow distance live in the
 * current world's RenderSystem, fetched anew on each call, so they belong to whichever world is
 * current. The shadow switch and the resolution scale sit in one process-wide Quality that does
 * not depend on the world; a callback registered with RunState puts it back to its defaults. Bad
 * distances are refused, whereas a bad resolution scale is moved into range; both are logged.
 */
#include "platform/render/render_settings.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace engine {

namespace {

RenderSystem& System() {
    return World::current().GetSubsystem<RenderSystem>();
}

struct Quality {
    bool shadows = true;
    float resolutionScale = 1.0f;
};

Quality& TheQuality() {
    static Quality quality;
    return quality;
}

// The constant exists so that the registration runs during static initialization; its value is not
// read.
const bool kForgottenWithTheRun = RunState::Register([] { TheQuality() = Quality{}; });

// A distance or density: finite and not negative, else logged and refused.
bool Acceptable(float v, const char* what) {
    // NaN and the infinities fail isfinite; 0 passes.
    if (std::isfinite(v) && v >= 0.0f) return true;
    Debug::LogErrorf("RenderSettings.{}: {} is not a distance or density; kept as it was.", what,
                     v);
    return false;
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

bool RenderSettings::fog() {
    return System().fog.enabled;
}
void RenderSettings::set_fog(bool on) {
    System().fog.enabled = on;
}
FogMode RenderSettings::fogMode() {
    return System().fog.mode;
}
void RenderSettings::set_fogMode(FogMode mode) {
    System().fog.mode = mode;
}
Color RenderSettings::fogColor() {
    return System().fog.color;
}
void RenderSettings::set_fogColor(const Color& c) {
    System().fog.color = c;
}
float RenderSettings::fogDensity() {
    return System().fog.density;
}
void RenderSettings::set_fogDensity(float density) {
    if (Acceptable(density, "fogDensity")) System().fog.density = density;
}
float RenderSettings::fogStartDistance() {
    return System().fog.startDistance;
}
// Start and end are each checked alone, not against each other, so they can be set in either
// order.
void RenderSettings::set_fogStartDistance(float metres) {
    if (Acceptable(metres, "fogStartDistance")) System().fog.startDistance = metres;
}
float RenderSettings::fogEndDistance() {
    return System().fog.endDistance;
}
void RenderSettings::set_fogEndDistance(float metres) {
    if (Acceptable(metres, "fogEndDistance")) System().fog.endDistance = metres;
}
float RenderSettings::shadowDistance() {
    return System().shadowDistance;
}
void RenderSettings::set_shadowDistance(float metres) {
    if (Acceptable(metres, "shadowDistance")) System().shadowDistance = metres;
}

bool RenderSettings::shadows() {
    return TheQuality().shadows;
}
void RenderSettings::set_shadows(bool on) {
    TheQuality().shadows = on;
}
float RenderSettings::resolutionScale() {
    return TheQuality().resolutionScale;
}
void RenderSettings::set_resolutionScale(float scale) {
    float kept = scale;
    // NaN is tested first because it compares false with everything and would slip past both range
    // tests.
    if (std::isnan(scale))
        kept = 1.0f;
    else if (scale < kMinResolutionScale)
        kept = kMinResolutionScale;
    else if (scale > 1.0f)
        kept = 1.0f;
    // Also true for NaN, which equals nothing, so a replaced value is always logged. 1.5 becomes 1
    // with a message; 1 is stored silently.
    if (kept != scale)
        Debug::LogErrorf("RenderSettings.resolutionScale: {} is outside {} to 1; using {}.", scale,
                         kMinResolutionScale, kept);
    TheQuality().resolutionScale = kept;
}

std::shared_ptr<Material> RenderSettings::CreateSkyMaterial(const Color& sky, const Color& horizon,
                                                            const Color& ground) {
    // A new material on each call; it has no effect on the sky until it is passed to set_skybox.
    auto m = Material::Create("Sky");
    m->set_name("Sky");
    m->SetColor("_SkyColor", sky);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_GroundColor", ground);
    m->SetFloat("_SunSize", 0.04f);
    return m;
}

}  // namespace engine
