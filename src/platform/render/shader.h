#pragma once
// Shaders: GLSL programs with their fixed render state. The built-in set is found by name
// ("Unlit", "Lit", "Sprite", "Particle", "Line", "Portal/Surface", "Portal/Outline",
// "Portal/Composite", "Sky", "Hidden/Blit", "Hidden/ShadowCaster", "Hidden/ShadowDepth"); others
// can be made from source. Sources are the
// shader bodies without a #version line: the GL device prefixes "#version 330 core" on desktop
// and "#version 300 es" on phones, so write them in the common subset (precision qualifiers,
// in/out, texture()).
//
// Material properties reach a shader as uniforms of the same name: "_Color" (vec4), "_MainTex"
// (sampler2D) with "_MainTex_ST" (vec4: scale xy, offset zw), "_MaskID" (int), ... The engine
// also sets u_Model, u_NormalMatrix (mat3, the inverse transpose of u_Model's 3x3: normals stay
// at right angles to unevenly scaled surfaces), u_View, u_Proj, u_CameraPos, u_Viewport
// (pixels: x, y, w, h), u_Time, the lights, the fog (u_FogColor, u_FogParams) and the sun's shadow
// map (u_ShadowOn, u_ShadowMatrix, u_ShadowParams, u_ShadowMap, u_ReceiveShadows);
// builtin_shaders.h shows how the built-in surfaces use them.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/gpu_resource.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };
enum class DepthTest { LessEqual, Always };
// Stencil use of the built-in portal shaders: write the material's "_MaskID", or draw only
// where the stencil equals it.
enum class StencilMode { None, Write, TestEqual };

// Draw order: lower queues first; transparent queues are sorted back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct ShaderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
    StencilMode stencil = StencilMode::None;
    int queue = RenderQueue::Geometry;
    bool lit = false;  // takes the scene's lights
};

class Shader {
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource,
           ShaderState state);

    // A built-in shader by name; null with a logged error when unknown.
    static const Shader* Find(std::string_view name);
    // The shader drawn instead of one that does not compile (plain magenta).
    static const Shader* fallback();
    // A shader from source; compile errors are logged on first use and it then draws as the
    // fallback.
    static std::shared_ptr<Shader> Create(std::string name, std::string vertexSource,
                                          std::string fragmentSource, ShaderState state = {});
    // Stable integer for a property name.
    static int PropertyToID(std::string_view name);
    static const std::string& IDToProperty(int id);

    const std::string& name() const { return name_; }
    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }
    const ShaderState& state() const { return state_; }
    GpuSlot& gpu() const { return gpu_; }

private:
    std::string name_, vertex_, fragment_;
    ShaderState state_;
    mutable GpuSlot gpu_;
};

}  // namespace engine
