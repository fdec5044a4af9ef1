#pragma once
// What the sun's shadow map was last drawn from: the light's box and every caster's mesh,
// material and placement. The render system asks it each frame whether the map still shows
// the scene, so a map of a still scene is drawn once and reused.
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/render_types.h"

namespace engine {

class Mesh;
class Material;
class Texture;

// The light's box around the view: the map's orthographic view from the sun.
struct ShadowBox {
    Vector3 centre{0.0f};  // snapped to whole texels across the light's view
    Quaternion rotation = QuaternionIdentity();
    float radius = 0.0f;  // half the box's width, metres
    float texel = 0.0f;   // metres per texel of the map
};

class ShadowMapCache {
public:
    // How far the map drawn last is from this frame's box and casters.
    enum class Staleness {
        Fresh,    // it shows them, to a quarter texel
        Stale,    // a caster moved, or the view slid the box a little
        Useless,  // nothing drawn yet, the sun turned, the box moved or grew too far, or a
                  // caster came, went or changed its mesh, material or picture
    };
    // Metres the box may slide from the map's before it must be drawn again at once: the box
    // has this much room around the shadowed part of the view.
    static constexpr float kBoxSlack = 0.5f;

    Staleness Judge(const ShadowBox& box, const std::vector<DrawItem>& casters) const;
    void Remember(const ShadowBox& box, const std::vector<DrawItem>& casters);
    void Forget() { drawn_ = false; }
    const ShadowBox& box() const { return box_; }

private:
    struct Caster {
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        const Material* material = nullptr;
        const Texture* mainTexture = nullptr;
        Matrix4x4 model;
    };
    static Caster Of(const DrawItem& item);
    // Whether `now` lands within `tolerance` metres of `then` everywhere on its mesh.
    static bool SamePlace(const Caster& then, const DrawItem& now, float tolerance);

    bool drawn_ = false;
    ShadowBox box_;
    std::vector<Caster> casters_;
};

}  // namespace engine
