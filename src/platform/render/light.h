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
    LightType type() const { return type_; }
    void set_type(LightType type) { type_ = type; }
    Color color() const { return color_; }
    void set_color(Color color) { color_ = color; }
    float intensity() const { return intensity_; }
    void set_intensity(float intensity) { intensity_ = intensity; }
    float range() const { return range_; }  // point lights
    void set_range(float range) { range_ = range; }
    LightShadows shadows() const { return shadows_; }
    void set_shadows(LightShadows shadows) { shadows_ = shadows; }
    // 0: shadows leave the sun's light, 1: they take all of it.
    float shadowStrength() const { return shadowStrength_; }
    void set_shadowStrength(float strength) { shadowStrength_ = strength; }
    // Metres of depth a surface may lie behind itself unshadowed.
    float shadowBias() const { return shadowBias_; }
    void set_shadowBias(float bias) { shadowBias_ = bias; }
    // Texels receivers are moved out along their normal.
    float shadowNormalBias() const { return shadowNormalBias_; }
    void set_shadowNormalBias(float bias) { shadowNormalBias_ = bias; }

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
    float shadowBias_ = 0.05f;
    float shadowNormalBias_ = 0.4f;
    RenderSystem* system_ = nullptr;
};

}  // namespace engine
