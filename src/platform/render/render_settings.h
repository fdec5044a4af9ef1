#pragma once
// The loaded scene's lighting, sky and fog, kept by the current world's render system and reset
// to the defaults when a scene unloads; and the player's graphics quality (shadows, resolution
// scale), which is the program's, kept across scene loads and worlds.
#include <memory>

#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/render_types.h"

namespace engine {

class RenderSettings {
public:
    // ---- the scene's (reset when a scene unloads)
    // The sky drawn behind cameras that clear to the sky (a "Sky" material, or any other).
    static std::shared_ptr<Material> skybox();
    static void set_skybox(std::shared_ptr<Material> material);
    static Color ambientLight();
    static void set_ambientLight(const Color& c);
    // A procedural sky with the default colours.
    static std::shared_ptr<Material> CreateSkyMaterial(
        const Color& sky = {0.32f, 0.52f, 0.86f, 1.0f},
        const Color& horizon = {0.80f, 0.86f, 0.92f, 1.0f},
        const Color& ground = {0.33f, 0.30f, 0.27f, 1.0f});

    // Distance fog on lit and unlit surfaces (off by default). Negative or non-finite values
    // are logged and refused.
    static bool fog();
    static void set_fog(bool on);
    static FogMode fogMode();
    static void set_fogMode(FogMode mode);
    static Color fogColor();
    static void set_fogColor(const Color& c);
    static float fogDensity();
    static void set_fogDensity(float density);
    static float fogStartDistance();
    static void set_fogStartDistance(float metres);
    static float fogEndDistance();
    static void set_fogEndDistance(float metres);
    // How far from the main camera the sun's shadows reach (default 40 m); beyond, none.
    static float shadowDistance();
    static void set_shadowDistance(float metres);

    // ---- the player's graphics quality (process-wide; forgotten by RunState::Reset)
    // Whether lights that cast shadows do (default on). Off, no shadow map is drawn at all.
    static bool shadows();
    static void set_shadows(bool on);
    // The share of the window's width and height that cameras drawing to the screen render at
    // (0.25 to 1, default 1); the picture is stretched to the window, the UI stays sharp.
    // Outside the range (or NaN) is logged and clamped.
    static float resolutionScale();
    static void set_resolutionScale(float scale);
    static constexpr float kMinResolutionScale = 0.25f;
};

}  // namespace engine
