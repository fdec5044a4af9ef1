#pragma once
// A material: a shader plus the values of its properties. Shared asset (std::shared_ptr):
// renderers that share one material all change when it changes; Renderer::material() gives a
// renderer its own copy first.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace engine {

class Material {
public:
    // A null shader is logged and replaced by the fallback.
    explicit Material(const Shader* shader);
    explicit Material(std::shared_ptr<Shader> shader);
    // A built-in shader by name ("Lit", "Unlit", ...).
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    // A copy with the same shader and values (an instance).
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const Shader& shader() const { return *shader_; }
    void set_shader(const Shader* shader);
    // The shader's queue unless set (-1 returns to the shader's).
    int renderQueue() const;
    void set_renderQueue(int queue) {
        queue_ = queue;
        ++revision_;
    }

    // "_Color" and "_MainTex" with its scale and offset.
    Color color() const { return GetColor(kColor); }
    void set_color(const Color& c) { SetColor(kColor, c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void set_mainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTex, std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void set_mainTextureOffset(const Vector2& o) { SetTextureOffset(kMainTex, o); }
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
    void set_mainTextureScale(const Vector2& s) { SetTextureScale(kMainTex, s); }

    // Named properties, by name or by Shader::PropertyToID. Absent values read 0, black, null,
    // offset (0, 0) and scale (1, 1); "_Color" reads white when never set.
    void SetInt(int id, int v) {
        ints_[id] = v;
        ++revision_;
    }
    void SetInt(std::string_view name, int v) { SetInt(Shader::PropertyToID(name), v); }
    int GetInt(int id) const;
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    void SetFloat(int id, float v) {
        floats_[id] = v;
        ++revision_;
    }
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetColor(int id, const Color& c) {
        colors_[id] = c;
        ++revision_;
    }
    void SetColor(std::string_view name, const Color& c) {
        SetColor(Shader::PropertyToID(name), c);
    }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetVector(int id, const Vector4& v) { SetColor(id, Color(v.x, v.y, v.z, v.w)); }
    void SetVector(std::string_view name, const Vector4& v) {
        SetVector(Shader::PropertyToID(name), v);
    }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    void SetTexture(int id, std::shared_ptr<Texture> t) {
        textures_[id].texture = std::move(t);
        ++revision_;
    }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    void SetTextureOffset(int id, const Vector2& o) {
        textures_[id].offset = o;
        ++revision_;
    }
    void SetTextureOffset(std::string_view name, const Vector2& o) {
        SetTextureOffset(Shader::PropertyToID(name), o);
    }
    Vector2 GetTextureOffset(int id) const;
    Vector2 GetTextureOffset(std::string_view name) const {
        return GetTextureOffset(Shader::PropertyToID(name));
    }
    void SetTextureScale(int id, const Vector2& s) {
        textures_[id].scale = s;
        ++revision_;
    }
    void SetTextureScale(std::string_view name, const Vector2& s) {
        SetTextureScale(Shader::PropertyToID(name), s);
    }
    Vector2 GetTextureScale(int id) const;
    Vector2 GetTextureScale(std::string_view name) const {
        return GetTextureScale(Shader::PropertyToID(name));
    }
    bool HasProperty(int id) const;

    // Moves on with every change of the shader, queue or a property value.
    uint64_t revision() const { return revision_; }
    bool HasProperty(std::string_view name) const {
        return HasProperty(Shader::PropertyToID(name));
    }

    static const int kColor;
    static const int kMainTex;

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.0f};
        Vector2 scale{1.0f};
    };
    std::string name_;
    const Shader* shader_;
    std::shared_ptr<Shader> ownedShader_;  // keeps a shader made from source alive
    int queue_ = -1;
    std::unordered_map<int, int> ints_;
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, Color> colors_;
    std::unordered_map<int, TextureSlot> textures_;
    uint64_t revision_ = 0;
};

}  // namespace engine
