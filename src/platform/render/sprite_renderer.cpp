/*
 * Builds a textured quad for one sprite in the object's own frame and places it afresh for each
 * camera. A new sprite rebuilds the quad at once, while colour and flips are only stored, to be
 * compared with the built values at the next draw. Collect gives the quad a draw of its own;
 * AppendQuad instead adds its world-space corners to a shared batch, under the key that BatchKey
 * fills. Both take their placement from ModelFor.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/transform.h"

namespace engine {

namespace {
const std::shared_ptr<Material>& SpriteMaterial() {
    static const auto m = [] {
        auto mat = Material::Create("Sprite");
        mat->set_name("Sprite-Default");
        return mat;
    }();
    return m;
}
}  // namespace

SpriteRenderer::SpriteRenderer() {
    quad_.set_name("Sprite");
}

void SpriteRenderer::set_sprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    RebuildQuad();
}

void SpriteRenderer::RebuildQuad() {
    // Noted before the empty-sprite return, so that the built values match the current ones
    // whichever way this ends.
    builtColor_ = color_;
    builtFlipX_ = flipX_;
    builtFlipY_ = flipY_;
    if (!sprite_) {
        quad_.Clear();
        return;
    }
    const Vector2 size = sprite_->size();
    // The pivot is a fraction of the size and lands on the origin: size (2, 4) with pivot (0.5, 0)
    // gives lo (-1, 0) and hi (1, 4).
    const Vector2 lo = -sprite_->pivot() * size, hi = lo + size;
    const Rect uv = sprite_->uvRect();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Flips swap texture coordinates and leave the corners alone, so bounds and winding stay the
    // same.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    quad_.SetVertices({{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}});
    quad_.SetNormals(std::vector<Vector3>(4, Vec3::back));
    quad_.SetUVs({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
    quad_.SetColors(std::vector<Color>(4, color_));
    quad_.SetTriangles({0, 2, 1, 0, 3, 2});
}

Bounds SpriteRenderer::localBounds() const {
    Bounds b = quad_.bounds();
    // A billboard may turn any way about its pivot: cover every turn.
    if (alignment_ != SpriteAlignment::Local) {
        // Corners (-1, 0) and (1, 4) give r = sqrt(17), about 4.12, hence a cube about the pivot
        // with sides of about 8.25.
        const float r = glm::length(glm::max(glm::abs(b.min()), glm::abs(b.max())));
        b = Bounds(Vector3(0.0f), Vector3(2.0f * r));
    }
    return b;
}

void SpriteQuads::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

void SpriteRenderer::RefreshQuad() {
    // Alignment is not compared: it acts through ModelFor and never changes the quad.
    if (!(builtColor_ == color_) || builtFlipX_ != flipX_ || builtFlipY_ != flipY_) RebuildQuad();
}

Matrix4x4 SpriteRenderer::ModelFor(const CameraView& view) const {
    const Transform& t = transform();
    if (alignment_ == SpriteAlignment::Local) return t.localToWorldMatrix();
    // The picture's -z looks at the camera: its +z runs with the view.
    Vector3 facing = view.forward;
    if (alignment_ == SpriteAlignment::Upright) facing = Vector3(t.position() - view.position);
    const Quaternion q = alignment_ == SpriteAlignment::View
                             ? LookRotation(view.forward, view.up)
                             : LookRotation(Vector3(facing.x, 0.0f, facing.z));
    return TRS(t.position(), q, t.lossyScale());
}

void SpriteRenderer::Collect(const CameraView& view, std::vector<DrawItem>& out) {
    if (!sprite_) return;
    RefreshQuad();
    AddDraw(view, &quad_, DrawMaterial(SpriteMaterial()), ModelFor(view), out,
            sprite_->texture().get());
}

bool SpriteRenderer::BatchKey(SpriteBatchKey& key) const {
    if (!sprite_) return false;
    key.material = DrawMaterial(SpriteMaterial());
    key.texture = sprite_->texture().get();
    key.receiveShadows = receiveShadows();
    return true;
}

void SpriteRenderer::AppendQuad(const CameraView& view, SpriteQuads& merged) {
    if (!sprite_) return;
    RefreshQuad();
    const Matrix4x4 model = ModelFor(view);
    const glm::mat3 normals = NormalMatrix(model);
    // Taken before the corners are added: with 4 vertices already merged, indices 0, 2, 1 become
    // 4, 6, 5.
    const auto first = uint32_t(merged.vertices.size());
    for (size_t i = 0; i < quad_.vertexCount(); ++i) {
        merged.vertices.push_back(MultiplyPoint3x4(model, quad_.vertices()[i]));
        merged.normals.push_back(Normalize(normals * quad_.normals()[i]));
        merged.uv.push_back(quad_.uv()[i]);
        merged.colors.push_back(quad_.colors()[i]);
    }
    for (uint32_t index : quad_.triangles()) merged.triangles.push_back(first + index);
}

void SpriteRenderer::HashDrawState(DrawStateHash& hash) const {
    hash.Add(sprite_.get());
    hash.Add(color_);
    hash.Add(flipX_);
    hash.Add(flipY_);
    hash.Add(alignment_);
}

}  // namespace engine
