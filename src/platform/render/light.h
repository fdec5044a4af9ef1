#pragma once
// A light: the one directional light (the sun, which also places the sky's sun disc) or short
// point lights such as muzzle flashes. Lit materials take the directional light and the four
// strongest point lights near the camera.
#include "platform/core/component.h"
#include "platform/math/color.h"

namespace engine {

class RenderSystem;

enum class LightType { Directional, Point };

class Light : public Component {
public:
    ~Light() override;
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSystem* system_ = nullptr;
};

}  // namespace engine
