#pragma once
// GLSL bodies of the built-in shaders (without #version; see shader.h).
namespace engine::shaders {

// Shared vertex stage: world position, normal (by u_NormalMatrix, so unevenly scaled objects are
// lit right), uv (with _MainTex_ST) and colour. A material with "_WorldUV" above 0 takes its uv
// from the world position instead (on the plane facing the surface's normal, _WorldUV repeats
// per metre), so scaled blocks keep the texture's size.
inline constexpr const char* kStandardVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform mat4 u_View;
uniform mat4 u_Proj;
uniform vec4 _MainTex_ST;
uniform float _WorldUV;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    vec2 uv = a_UV;
    if (_WorldUV > 0.0) {
        vec3 an = abs(v_Normal);
        vec2 plane = an.y >= an.x && an.y >= an.z ? world.xz
                   : (an.x >= an.z ? vec2(world.z, world.y) : world.xy);
        uv = plane * _WorldUV;
    }
    v_UV = uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_Proj * u_View * world;
}
)";

// Distance fog, shared by the surface shaders: u_FogParams is (mode: 0 none, 1 linear,
// 2 exponential, 3 exponential squared; density; start; end). Positions and the distance are
// highp: on GLES a mediump (16-bit) squared distance overflows beyond about 250 m.
inline constexpr const char* kFogFunctions = R"(
uniform highp vec3 u_CameraPos;
uniform vec3 u_FogColor;
uniform highp vec4 u_FogParams;
float FogAmount(highp vec3 worldPos) {
    float mode = u_FogParams.x;
    if (mode < 0.5) return 0.0;
    highp float d = length(worldPos - u_CameraPos);
    if (mode < 1.5) return clamp((d - u_FogParams.z) / max(u_FogParams.w - u_FogParams.z, 0.001), 0.0, 1.0);
    float k = u_FogParams.y * d;
    return 1.0 - exp(mode < 2.5 ? -k : -k * k);
}
vec3 ApplyFog(vec3 colour, highp vec3 worldPos) {
    return mix(colour, u_FogColor, FogAmount(worldPos));
}
)";

// World positions and texture coordinates (world-space ones reach hundreds of repeats) are highp
// in the mediump surface shaders.
inline constexpr const char* kUnlitFragment = R"(
in highp vec3 v_WorldPos;
in vec3 v_Normal;
in highp vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
// Above 0 for merged sprites, which write depth: what is fainter is left out.
uniform float u_AlphaClip;
layout(location = 0) out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
    if (c.a < u_AlphaClip) discard;
    o_Color = vec4(ApplyFog(c.rgb, v_WorldPos), c.a);
}
)";

// The sun's shadow: u_ShadowParams is (strength, texel size, normal offset in metres,
// soft 1 / hard 0); u_ShadowMatrix takes a world point to the map's coordinates and depth.
inline constexpr const char* kShadowFunctions = R"(
uniform int u_ShadowOn;
uniform int u_ReceiveShadows;
uniform mat4 u_ShadowMatrix;
uniform vec4 u_ShadowParams;
uniform highp sampler2DShadow u_ShadowMap;
float SunVisibility(vec3 worldPos, vec3 n) {
    if (u_ShadowOn == 0 || u_ReceiveShadows == 0) return 1.0;
    vec4 s = u_ShadowMatrix * vec4(worldPos + n * u_ShadowParams.z, 1.0);
    vec3 c = s.xyz / s.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float lit;
    if (u_ShadowParams.w > 0.5) {
        // Four taps, each itself filtered over four texels by the comparison sampler: a soft
        // edge about three texels wide.
        float t = 0.75 * u_ShadowParams.y;
        lit = 0.25 * (texture(u_ShadowMap, vec3(c.xy + vec2(-t, -t), c.z)) +
                      texture(u_ShadowMap, vec3(c.xy + vec2(t, -t), c.z)) +
                      texture(u_ShadowMap, vec3(c.xy + vec2(-t, t), c.z)) +
                      texture(u_ShadowMap, vec3(c.xy + vec2(t, t), c.z)));
    } else {
        lit = texture(u_ShadowMap, c);
    }
    return mix(1.0, lit, u_ShadowParams.x);
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 u_Ambient;
uniform vec3 u_LightDir;     // direction the light travels
uniform vec3 u_LightColor;
uniform int u_PointCount;
uniform vec3 u_PointPos[4];
uniform vec3 u_PointColor[4];
uniform float u_PointRange[4];
layout(location = 0) out vec4 o_Color;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 n = normalize(v_Normal);
    float facing = dot(n, -u_LightDir);
    float sun = facing > 0.0 ? facing * SunVisibility(v_WorldPos, n) : 0.0;
    vec3 light = u_Ambient + u_LightColor * sun;
    for (int i = 0; i < 4; ++i) {
        if (i >= u_PointCount) break;
        vec3 d = u_PointPos[i] - v_WorldPos;
        float dist = length(d);
        float fall = clamp(1.0 - dist / max(u_PointRange[i], 0.001), 0.0, 1.0);
        light += u_PointColor[i] * max(dot(n, d / max(dist, 0.0001)), 0.0) * fall * fall;
    }
    o_Color = vec4(ApplyFog(albedo.rgb * light, v_WorldPos), albedo.a);
}
)";

// Depth of the opaque shadow casters from the sun: the position alone, and no colour.
inline constexpr const char* kShadowDepthVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Proj;
void main() {
    gl_Position = u_Proj * (u_View * (u_Model * vec4(a_Position, 1.0)));
}
)";

inline constexpr const char* kShadowDepthFragment = R"(
precision mediump float;
void main() {}
)";

// Depth of the cut-out shadow casters (sprites, and anything drawn blended) from the sun: they
// cast only where they are opaque.
inline constexpr const char* kShadowCasterFragment = R"(
precision mediump float;
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
layout(location = 0) out vec4 o_Color;
void main() {
    if ((texture(_MainTex, v_UV) * _Color * v_Color).a < 0.5) discard;
    o_Color = vec4(1.0);
}
)";

// The portal surface shows a screen-sized picture (the partner camera's render) at the
// fragment's own screen position; without a picture it shows its tint. The screen position is
// highp: a mediump one is off by a pixel or more across a phone's 2400 pixels.
inline constexpr const char* kPortalSurfaceFragment = R"(
precision mediump float;
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Colour;
uniform int u_HasMainTex;
uniform highp vec4 u_Viewport;
layout(location = 0) out vec4 o_Color;
void main() {
    highp vec2 screenUV = (gl_FragCoord.xy - u_Viewport.xy) / u_Viewport.zw;
    vec4 view = texture(_MainTex, screenUV);
    o_Color = u_HasMainTex != 0 ? vec4(view.rgb, 1.0) : vec4(_Colour.rgb, 1.0);
}
)";

inline constexpr const char* kPortalOutlineFragment = R"(
precision mediump float;
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _OutlineColour;
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = vec4(_OutlineColour.rgb, 1.0);
}
)";

// A gradient sky with a sun disc, by view direction. Drawn as the background of cameras that
// clear to the sky (u_SkyBackground = 1: a full-screen triangle) or on any mesh (a sky dome, a
// doorway into another world), where the direction runs from the camera to the fragment.
inline constexpr const char* kSkyVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Proj;
uniform mat4 u_InvViewProj;
uniform vec3 u_CameraPos;
uniform int u_SkyBackground;
out vec3 v_Dir;
void main() {
    if (u_SkyBackground != 0) {
        gl_Position = vec4(a_Position.xy, 1.0, 1.0);
        vec4 far = u_InvViewProj * vec4(a_Position.xy, 1.0, 1.0);
        vec4 near = u_InvViewProj * vec4(a_Position.xy, -1.0, 1.0);
        v_Dir = far.xyz / far.w - near.xyz / near.w;
    } else {
        vec4 world = u_Model * vec4(a_Position, 1.0);
        v_Dir = world.xyz - u_CameraPos;
        gl_Position = u_Proj * u_View * world;
    }
}
)";

// The direction is far point minus near point, hundreds of metres long: normalised in highp,
// since its mediump (16-bit) squared length overflows and the sky would go flat.
inline constexpr const char* kSkyFragment = R"(
precision mediump float;
in highp vec3 v_Dir;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _SunSize;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_FogColor;
uniform vec4 u_FogParams;
layout(location = 0) out vec4 o_Color;
void main() {
    vec3 d = normalize(v_Dir);
    vec3 sky = d.y >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, pow(d.y, 0.6))
                          : mix(_HorizonColor.rgb, _GroundColor.rgb, pow(-d.y, 0.4));
    float toSun = max(dot(d, -u_LightDir), 0.0);
    float sun = smoothstep(1.0 - _SunSize * 1.2, 1.0 - _SunSize, toSun);
    // The glow around the sun, wide and faint, and the brighter sky near it.
    float glow = pow(toSun, 48.0) * 0.45 + pow(toSun, 6.0) * 0.12;
    vec3 colour = sky + u_LightColor * (sun + glow);
    // With fog, the horizon fades into the fog colour so distant ground meets the sky.
    if (u_FogParams.x > 0.5)
        colour = mix(colour, u_FogColor, (1.0 - smoothstep(0.0, 0.22, abs(d.y))) * 0.85);
    o_Color = vec4(colour, 1.0);
}
)";

// Full-screen copies: a quad in clip space with its uv.
inline constexpr const char* kBlitVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
void main() {
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
)";

// highp uv: pixel-exact copies of screen-sized pictures (mediump steps are half a pixel there).
inline constexpr const char* kBlitFragment = R"(
precision mediump float;
in highp vec2 v_UV;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = texture(_MainTex, v_UV);
}
)";

inline constexpr const char* kFallbackFragment = R"(
precision mediump float;
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = vec4(1.0, 0.0, 1.0, 1.0);
}
)";

}  // namespace engine::shaders
