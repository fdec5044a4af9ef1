/*
 * Holds a shader and property values in separate maps for ints, floats, colours and textures,
 * keyed by property id. Getters fall back to defaults when an id is absent, and vectors share the
 * colour map. Changes to the shader, queue or values raise revision_. shader_ is never null after
 * construction, which renderQueue and shader() rely on.
 */
#include "platform/render/material.h"

#include "platform/core/log.h"

namespace engine {

const int Material::kColor = Shader::PropertyToID("_Color");
const int Material::kMainTex = Shader::PropertyToID("_MainTex");

Material::Material(const Shader* shader) : shader_(shader) {
    if (!shader_) {
        Debug::LogError("Material: no shader given; using the fallback shader.");
        shader_ = Shader::fallback();
    }
    name_ = shader_->name();
}

// The raw pointer is read before the move; ownedShader_ then keeps the shader alive as long as
// this material uses it.
Material::Material(std::shared_ptr<Shader> shader) : Material(shader.get()) {
    ownedShader_ = std::move(shader);
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

std::shared_ptr<Material> Material::Clone() const {
    // The copy shares the textures themselves, not just their ids, and its revision starts again
    // from 0.
    auto m = std::make_shared<Material>(shader_);
    m->ownedShader_ = ownedShader_;
    m->name_ = name_ + " (Instance)";
    m->queue_ = queue_;
    m->ints_ = ints_;
    m->floats_ = floats_;
    m->colors_ = colors_;
    m->textures_ = textures_;
    return m;
}

void Material::set_shader(const Shader* shader) {
    if (!shader) {
        Debug::LogError("Material.shader: null shader ignored.");
        return;
    }
    shader_ = shader;
    // The new shader is not owned, so the caller must keep it alive while the material uses it.
    ownedShader_.reset();
    ++revision_;
}

int Material::renderQueue() const {
    return queue_ >= 0 ? queue_ : shader_->state().queue;
}

// An int wins over a float under the same id; a float alone is truncated, so 2.7 reads as 2.
int Material::GetInt(int id) const {
    auto it = ints_.find(id);
    if (it != ints_.end()) return it->second;
    auto f = floats_.find(id);
    return f != floats_.end() ? int(f->second) : 0;
}

float Material::GetFloat(int id) const {
    auto it = floats_.find(id);
    if (it != floats_.end()) return it->second;
    auto i = ints_.find(id);
    return i != ints_.end() ? float(i->second) : 0.0f;
}

Color Material::GetColor(int id) const {
    auto it = colors_.find(id);
    if (it != colors_.end()) return it->second;
    return id == kColor ? Color::white() : Color(0, 0, 0, 0);
}

Vector4 Material::GetVector(int id) const {
    const Color c = GetColor(id);
    return {c.r, c.g, c.b, c.a};
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    auto it = textures_.find(id);
    return it != textures_.end() ? it->second.texture : nullptr;
}

Vector2 Material::GetTextureOffset(int id) const {
    auto it = textures_.find(id);
    return it != textures_.end() ? it->second.offset : Vector2(0.0f);
}

Vector2 Material::GetTextureScale(int id) const {
    auto it = textures_.find(id);
    return it != textures_.end() ? it->second.scale : Vector2(1.0f);
}

// Setting just a texture's offset or scale creates its slot, so this can be true while GetTexture
// returns null.
bool Material::HasProperty(int id) const {
    return ints_.count(id) || floats_.count(id) || colors_.count(id) || textures_.count(id);
}

}  // namespace engine
