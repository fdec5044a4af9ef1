/*
 * Decides whether the sun's shadow map can be kept, by comparing a remembered snapshot with this
 * frame's box and casters. Judge only reads the snapshot and Remember replaces it, so Remember
 * belongs with each draw of the map. Movement is measured from that draw, not from the last frame,
 * so slow drift adds up until it counts.
 */
#include "platform/render/shadow_map_cache.h"

#include <cmath>

#include "platform/render/mesh.h"

namespace engine {

ShadowMapCache::Caster ShadowMapCache::Of(const DrawItem& item) {
    return {item.mesh, item.mesh ? item.mesh->version() : 0, item.material, item.mainTexture,
            item.model};
}

// A point p of the mesh moves by (dM) p: at most the translation's change plus each axis
// column's change times the farthest the mesh reaches along that axis.
bool ShadowMapCache::SamePlace(const Caster& then, const DrawItem& now, float tolerance) {
    const Bounds& local = now.mesh->bounds();
    float moved = Magnitude(Vector3(now.model.GetColumn(3) - then.model.GetColumn(3)));
    for (int axis = 0; axis < 3; ++axis) {
        // Farthest the mesh lies from its own origin along this axis: centre -1 and extent 2 reach
        // 3, so a column change of 0.01 adds 0.03 m.
        const float reach = std::abs(local.center[axis]) + local.extents[axis];
        moved += Magnitude(Vector3(now.model.GetColumn(axis) - then.model.GetColumn(axis))) * reach;
    }
    return moved <= tolerance;
}

ShadowMapCache::Staleness ShadowMapCache::Judge(const ShadowBox& box,
                                                const std::vector<DrawItem>& casters) const {
    // A quaternion and its negative are the same rotation, hence the absolute value.
    if (!drawn_ || box.radius != box_.radius || box.texel != box_.texel ||
        std::abs(Dot(box.rotation, box_.rotation)) < 1.0f - 1e-7f ||
        Distance(box.centre, box_.centre) > kBoxSlack)
        return Staleness::Useless;
    if (casters.size() != casters_.size()) return Staleness::Useless;
    // All casters are compared here before any is tested for movement, so a moved one cannot
    // return Stale ahead of a later one with a new mesh. They are paired by index, so their order
    // must be steady.
    for (size_t i = 0; i < casters.size(); ++i) {
        const Caster& then = casters_[i];
        const DrawItem& now = casters[i];
        if (then.mesh != now.mesh || then.material != now.material ||
            then.mainTexture != now.mainTexture ||
            (now.mesh && then.meshVersion != now.mesh->version()))
            return Staleness::Useless;
    }
    if (box.centre != box_.centre) return Staleness::Stale;
    const float tolerance = 0.25f * box.texel;
    for (size_t i = 0; i < casters.size(); ++i)
        if (casters[i].mesh && !SamePlace(casters_[i], casters[i], tolerance))
            return Staleness::Stale;
    return Staleness::Fresh;
}

void ShadowMapCache::Remember(const ShadowBox& box, const std::vector<DrawItem>& casters) {
    drawn_ = true;
    box_ = box;
    casters_.clear();
    for (const DrawItem& item : casters) casters_.push_back(Of(item));
}

}  // namespace engine
