/*
 * Turns a list of renderers into draw items, joining sprites with equal keys into one mesh.
 * Collect lets renderers without a key add their draws at once and gathers the others in batches,
 * which follow in the order their keys first appeared. A batch of one draws itself; a larger one
 * goes through Merge. Batches, meshes and scratch lists are kept between calls to save
 * allocations.
 */
#include "platform/render/sprite_batcher.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace engine {

namespace {
constexpr int kTransparentQueue = 2500;  // queues from here on are drawn back to front
}  // namespace

// Slots past used_ are left over from earlier calls and are reset when taken. The reference holds
// only until the next call, which may grow the vector.
SpriteBatcher::Batch& SpriteBatcher::BatchFor(const SpriteBatchKey& key) {
    // A pass has a handful of pictures: a linear look-up beats hashing.
    for (size_t i = 0; i < used_; ++i)
        if (batches_[i].key == key) return batches_[i];
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[used_++];
    b.key = key;
    b.members.clear();
    return b;
}

SpriteBatcher::Counts SpriteBatcher::Collect(const std::vector<Renderer*>& renderers,
                                             const CameraView& view, bool geometry, bool merge,
                                             std::vector<DrawItem>& out) {
    // Resetting the counters offers every batch and mesh for reuse, so the merged draw items of
    // the last call must be done with by now.
    used_ = 0;
    meshesUsed_ = 0;
    Counts counts;
    SpriteBatchKey key;
    for (Renderer* r : renderers) {
        if (!r->BatchKey(key)) {
            if (geometry) r->Collect(view, out);
            continue;
        }
        if (!merge) {
            ++counts.spriteDraws;
            if (geometry) r->Collect(view, out);
            continue;
        }
        // The cast relies on BatchKey being true for sprite renderers only.
        BatchFor(key).members.push_back(static_cast<SpriteRenderer*>(r));
    }
    for (size_t i = 0; i < used_; ++i) {
        Batch& b = batches_[i];
        ++counts.spriteDraws;
        // Three sprites with one key add 1 to spriteDraws and 3 to mergedSprites; a lone sprite
        // adds only the 1.
        if (b.members.size() > 1) counts.mergedSprites += int(b.members.size());
        if (!geometry) continue;
        // One sprite alone draws as it always has.
        if (b.members.size() == 1)
            b.members.front()->Collect(view, out);
        else
            Merge(b, view, out);
    }
    return counts;
}

void SpriteBatcher::Merge(Batch& batch, const CameraView& view, std::vector<DrawItem>& out) {
    const int queue = batch.key.material->renderQueue();
    const bool backToFront = queue >= kTransparentQueue;
    order_.clear();
    for (SpriteRenderer* s : batch.members)
        order_.emplace_back(Distance(view.position, s->transform().position()), s);
    // Distances 5, 2, 9 become 9, 5, 2 when transparent and 2, 5, 9 otherwise. Stability keeps
    // equal distances in list order, so ties do not reshuffle the quads and defeat the comparison
    // below.
    std::stable_sort(order_.begin(), order_.end(), [&](const auto& a, const auto& b) {
        return backToFront ? a.first > b.first : a.first < b.first;
    });
    quads_.Clear();
    for (const auto& [distance, s] : order_) s->AppendQuad(view, quads_);

    // The mesh is chosen by order of merging, not by key. Meshes are held by pointer so that items
    // already in out stay valid when this list grows.
    if (meshesUsed_ == meshes_.size()) {
        meshes_.push_back(std::make_unique<Mesh>());
        meshes_.back()->set_name("Sprite Batch");
    }
    Mesh& mesh = *meshes_[meshesUsed_++];
    // Unchanged quads keep the mesh's version: nothing is uploaded again, and a still crowd keeps
    // the sun's shadow map as it is.
    if (mesh.vertices() == quads_.vertices && mesh.uv() == quads_.uv &&
        mesh.colors() == quads_.colors && mesh.triangles() == quads_.triangles &&
        mesh.normals() == quads_.normals) {
        AddMerged(batch, mesh, queue, out);
        return;
    }
    mesh.Clear();
    mesh.SetVertices(std::move(quads_.vertices));
    mesh.SetNormals(std::move(quads_.normals));
    mesh.SetUVs(std::move(quads_.uv));
    mesh.SetColors(std::move(quads_.colors));
    mesh.SetTriangles(std::move(quads_.triangles));

    AddMerged(batch, mesh, queue, out);
}

// Reads order_ as Merge left it; front() exists because Merge is called only for two or more
// sprites.
void SpriteBatcher::AddMerged(const Batch& batch, Mesh& mesh, int queue,
                              std::vector<DrawItem>& out) const {
    DrawItem d;
    d.mesh = &mesh;
    d.material = batch.key.material;
    d.mainTexture = batch.key.texture;
    // Sorted among the other draws by its first quad: the farthest when transparent.
    d.distance = order_.front().first;
    d.queue = queue;
    d.receiveShadows = batch.key.receiveShadows;
    d.merged = true;
    out.push_back(d);
}

}  // namespace engine
