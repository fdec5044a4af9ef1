#pragma once
// Gathers the draws of a pass: every renderer's own, except that sprite renderers sharing a
// picture, a material and the shadow flag are merged into one mesh and drawn in one call, so a
// crowd of flat figures costs a draw per picture rather than per figure. The merged quads keep
// their order within the batch (back to front when transparent) and are drawn writing depth
// where solid enough, so batches of different pictures still hide each other by distance.
#include <memory>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

class Renderer;

class SpriteBatcher {
public:
    struct Counts {
        int spriteDraws = 0;    // draw calls of the sprite renderers
        int mergedSprites = 0;  // sprite renderers drawn inside a merged draw
    };

    // Adds to `out` the draws of `renderers` as `view` sees them (with `geometry` false only
    // counts them: a backend that draws nothing needs no meshes). With `merge` false every
    // sprite is drawn on its own, as a reference for the merged picture. The merged meshes
    // stay valid until the next call.
    Counts Collect(const std::vector<Renderer*>& renderers, const CameraView& view, bool geometry,
                   bool merge, std::vector<DrawItem>& out);

private:
    struct Batch {
        SpriteBatchKey key;
        std::vector<SpriteRenderer*> members;
    };
    Batch& BatchFor(const SpriteBatchKey& key);
    void Merge(Batch& batch, const CameraView& view, std::vector<DrawItem>& out);
    void AddMerged(const Batch& batch, Mesh& mesh, int queue, std::vector<DrawItem>& out) const;

    std::vector<Batch> batches_;
    size_t used_ = 0;  // batches of this call
    std::vector<std::unique_ptr<Mesh>> meshes_;
    size_t meshesUsed_ = 0;
    SpriteQuads quads_;
    std::vector<std::pair<float, SpriteRenderer*>> order_;
};

}  // namespace engine
