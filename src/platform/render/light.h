#pragma once
// A light: the one directional light (the sun, which also places the sky's sun disc) or short
// point lights such as muzzle flashes. Lit materials take the directional light and the four
// strongest point lights near the camera.
#include "platform/core/component.h"
#include "platform/math/color.h"

namespace engine {

class RenderSystem;

enum class LightType { Directional, Point };
// Shadows of the directional light: a shadow map around the main camera's view, looked up once
// (Hard) or filtered over neighbouring texels (Soft). Point lights cast none.
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    ~Light() override;
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;    // 0: shadows leave the sun's light, 1: they take all of it
    float shadowBias = 0.05f;       // metres of depth a surface may lie behind itself unshadowed
    float shadowNormalBias = 0.4f;  // texels receivers are moved out along their normal

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSystem* system_ = nullptr;
};

}  // namespace engine
