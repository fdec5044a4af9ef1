/*
 * Draws the engine's scenes through OpenGL, turning CPU-side assets into GL objects the first time
 * they are needed. Shaders, textures, meshes and render textures each carry a GpuSlot; Impl fills
 * it on demand and refills it when the asset's version moves on, so callers never upload anything
 * themselves. A pass runs as BeginPass, Draw for each item, then EndPass; Draw goes through
 * Impl::Prepare, which binds program, uniforms, textures and fixed state. RenderShadowMap, Blit
 * and ReadPixels bind framebuffers of their own and so belong outside a pass, with the shadow map
 * ahead of the passes that sample it. Impl remembers the bound program and the current target, so
 * code here that binds a program has to keep that record true.
 */
#include "platform/gl/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/gl/gl_program_builder.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader.h"
#include "platform/render/texture_2d.h"

namespace engine {

namespace {

// GPU copies outlive contexts (shared assets live as long as the program): each is tagged with
// the backend that made it and frees its GL objects only while that backend is alive.
uint64_t g_device = 0;
// Set by the constructor and cleared by the destructor, so together with g_device it describes a
// single backend at a time. An asset released between two backends finds it false and makes no GL
// call, since there may be no context to receive one.
bool g_deviceAlive = false;
// Both halves matter. Suppose a texture was made by backend 1 and backend 2 is now running: the
// flag is true, but 1 != 2, so the old name is left alone. Deleting it would hit whatever object
// the new context has given the same number.
bool Owned(const GpuResource& r) {
    return g_deviceAlive && r.device == g_device;
}

// The slot's resource when the current backend made it; a stale one is dropped.
template <class T>
T* Fresh(GpuSlot& slot) {
    // Dropping a stale copy runs its destructor, which sees through Owned that the tag does not
    // match and frees nothing in GL. The caller gets null and builds a new copy, which is how
    // assets survive a change of backend.
    if (slot.resource && slot.resource->device != g_device) slot.resource.reset();
    return static_cast<T*>(slot.resource.get());
}

// Tags the new copy with the running backend before the slot takes ownership. The returned pointer
// is borrowed: it dies when the slot is reset or refilled, so it must not be kept beyond that. An
// untagged copy would look stale to the next Fresh and be rebuilt.
template <class T>
T* Make(GpuSlot& slot, std::unique_ptr<T> r) {
    r->device = g_device;
    T* p = r.get();
    slot.resource = std::move(r);
    return p;
}

// ---------------------------------------------------------------- GPU copies

struct GlTexture final : GpuResource {
    GLuint name = 0;
    ~GlTexture() override {
        if (name && Owned(*this)) glDeleteTextures(1, &name);
    }
};

// The GL side of a render texture: colour texture, optional depth-stencil buffer, and a second
// framebuffer that exists only once the texture has been sampled while being drawn into. The size
// is stored because Impl::Target compares it with the asset's to notice a resize.
struct GlTarget final : GpuResource {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    // A copy of the picture as it was when the pass began, for materials that sample the
    // texture being drawn into (portals seen through portals).
    GLuint shadowFbo = 0, shadow = 0;
    // Once set, this stays set for the life of the target, and each later BeginPass on it pays for
    // a snapshot. A resize builds a new GlTarget, which starts again at false.
    bool sampledWhileTarget = false;
    // The framebuffer could not be completed at this size and version.
    bool failed = false;
    ~GlTarget() override {
        if (!Owned(*this)) return;
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (color) glDeleteTextures(1, &color);
        if (shadow) glDeleteTextures(1, &shadow);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }
};

// One vertex array with its vertex and index buffers. Its names stay the same across uploads; only
// the buffer contents and indexCount change when the mesh's version does.
struct GlMesh final : GpuResource {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    ~GlMesh() override {
        if (!Owned(*this)) return;
        if (ibo) glDeleteBuffers(1, &ibo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
    }
};

// One material property the linked program actually uses, found by asking GL rather than declared
// by hand. Prepare walks these entries on each draw and fetches the values from the material by
// property id.
struct MaterialUniform {
    int property = -1;  // Shader::PropertyToID of the name (of the texture, for _ST)
    GLenum type = 0;
    GLint location = -1;
    int unit = -1;  // samplers
    bool scaleOffset = false;
};

// A linked program with its uniform locations looked up once. A location of -1 means the program
// does not use that uniform, and Prepare leaves it out. A failed build is kept too, with failed
// set, so that it is neither compiled nor logged again on each draw.
struct GlProgram final : GpuResource {
    GLuint program = 0;
    bool failed = false;
    GLint model = -1, normalMatrix = -1, view = -1, proj = -1, invViewProj = -1, cameraPos = -1,
          viewport = -1, time = -1;
    GLint ambient = -1, lightDir = -1, lightColor = -1, pointCount = -1, pointPos = -1,
          pointColor = -1, pointRange = -1, hasMainTex = -1, skyBackground = -1;
    GLint fogColor = -1, fogParams = -1, shadowOn = -1, receiveShadows = -1, shadowMatrix = -1,
          shadowParams = -1, shadowMap = -1, alphaClip = -1;
    std::vector<MaterialUniform> uniforms;
    ~GlProgram() override {
        if (program && Owned(*this)) glDeleteProgram(program);
    }
};

// The texture unit of the sun's shadow map; material textures take the units from 0 up.
constexpr int kShadowUnit = 7;
// Merged sprites write depth where their picture is at least this solid (the faint rim of a
// filtered edge blends without hiding what lies behind).
constexpr float kMergedAlphaClip = 0.1f;

// Compiles and links a shader, then records where its uniforms live. It never returns null:
// failure comes back as an object with failed set, and Program chooses the replacement. On success
// the new program is left bound, because sampler units can only be assigned to the program in use.
std::unique_ptr<GlProgram> BuildProgram(const Shader& shader, const std::string& version) {
    auto p = std::make_unique<GlProgram>();
    std::string log;
    p->program =
        GlProgramBuilder::Build(version, shader.vertexSource(), shader.fragmentSource(), log);
    if (!p->program) {
        Debug::LogErrorf("Shader '{}' does not compile; drawing with the fallback. {}",
                         shader.name(), log);
        p->failed = true;
        return p;
    }
    const GLuint prog = p->program;
    auto loc = [&](const char* n) { return glGetUniformLocation(prog, n); };
    p->model = loc("u_Model");
    p->normalMatrix = loc("u_NormalMatrix");
    p->view = loc("u_View");
    p->proj = loc("u_Proj");
    p->invViewProj = loc("u_InvViewProj");
    p->cameraPos = loc("u_CameraPos");
    p->viewport = loc("u_Viewport");
    p->time = loc("u_Time");
    p->ambient = loc("u_Ambient");
    p->lightDir = loc("u_LightDir");
    p->lightColor = loc("u_LightColor");
    p->pointCount = loc("u_PointCount");
    p->pointPos = loc("u_PointPos");
    p->pointColor = loc("u_PointColor");
    p->pointRange = loc("u_PointRange");
    p->hasMainTex = loc("u_HasMainTex");
    p->skyBackground = loc("u_SkyBackground");
    p->fogColor = loc("u_FogColor");
    p->fogParams = loc("u_FogParams");
    p->shadowOn = loc("u_ShadowOn");
    p->receiveShadows = loc("u_ReceiveShadows");
    p->shadowMatrix = loc("u_ShadowMatrix");
    p->shadowParams = loc("u_ShadowParams");
    p->shadowMap = loc("u_ShadowMap");
    p->alphaClip = loc("u_AlphaClip");

    // Material properties: every active uniform whose name starts with '_'.
    glUseProgram(prog);
    GLint count = 0;
    glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(prog, GLuint(i), sizeof(name), &len, &size, &type, name);
        std::string n(name, size_t(len));
        // Names without the underscore are the engine's own, already looked up above. Letting them
        // through would have Prepare overwrite them with material values.
        if (n.empty() || n[0] != '_') continue;
        MaterialUniform u;
        u.type = type;
        // The location has to be asked for under the full name, before the suffix is cut off
        // below.
        u.location = glGetUniformLocation(prog, n.c_str());
        // A scale-and-offset vector is filed under its texture's property. For "_MainTex_ST" the
        // name shrinks to "_MainTex", and Prepare sends that texture's scale in xy and its offset
        // in zw. The length test keeps a bare "_ST" from becoming an empty name.
        if (n.size() > 3 && n.ends_with("_ST")) {
            u.scaleOffset = true;
            n.resize(n.size() - 3);
        }
        u.property = Shader::PropertyToID(n);
        // Units are handed out in the order GL lists the samplers and stay fixed for the program's
        // life, so the assignment is made once here and Prepare only binds textures. Units 0 to 6
        // are free for this; a shader with more than seven such samplers would run into
        // kShadowUnit.
        if (type == GL_SAMPLER_2D) {
            u.unit = unit++;
            glUniform1i(u.location, u.unit);
        }
        p->uniforms.push_back(u);
    }
    // The assignment is needed even for draws without shadows. Samplers start out on unit 0, and
    // GL refuses a draw in which a comparing sampler and a plain one point at the same unit.
    if (p->shadowMap >= 0) glUniform1i(p->shadowMap, kShadowUnit);
    return p;
}

// GL_FALSE means GL takes the values as they lie, so data() has to run column by column.
void SetMatrix(GLint loc, const Matrix4x4& m) {
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.data());
}

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

// ---------------------------------------------------------------- state

struct GlBackend::Impl {
    std::string version;
    GLuint fullscreenVao = 0, fullscreenVbo = 0;
    GLuint currentProgram = 0;
    GlProgram* prepared = nullptr;  // of the last Prepare
    const PassInfo* pass = nullptr;
    GlTarget* passTarget = nullptr;  // null when drawing to the window
    RenderTexture* passTexture = nullptr;
    Matrix4x4 invViewProj;
    std::unique_ptr<GlProgram> fallbackCache;
    // The sun's shadow map: a depth texture compared on lookup (hardware-filtered).
    GLuint shadowFbo = 0, shadowDepth = 0;
    int shadowSize = 0;

    // Runs after the body of the backend's destructor, as impl_ is a member, and calls GL without
    // asking Owned. The context therefore has to be current until the backend is completely gone.
    ~Impl() {
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowDepth) glDeleteTextures(1, &shadowDepth);
    }

    // Makes the sun's depth map, or remakes it when the requested size changes; the same size
    // again costs only the comparison. Returns false when the framebuffer cannot be completed, and
    // RenderShadowMap then draws nothing.
    bool EnsureShadowMap(int size) {
        if (shadowFbo && shadowSize == size) return true;
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowDepth) glDeleteTextures(1, &shadowDepth);
        shadowSize = size;
        glGenTextures(1, &shadowDepth);
        glBindTexture(GL_TEXTURE_2D, shadowDepth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A lookup compares the fragment's own depth with the stored one and yields 1 where it is
        // less or equal, that is, lit. With linear filtering the results of neighbouring texels
        // are blended, which softens the edge; without the compare mode the sampler would have
        // only raw depths to blend.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
        const GLenum none = GL_NONE;
        // The framebuffer has no colour attachment, so colour drawing and reading are both
        // switched off. Some desktop drivers otherwise report it as incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogErrorf("Shadow map ({} x {}): framebuffer incomplete (0x{:x}); no shadows.",
                             size, size, unsigned(status));
            glDeleteFramebuffers(1, &shadowFbo);
            glDeleteTextures(1, &shadowDepth);
            // Zero handles carry the failure onwards: SetShadow sees no depth texture and turns
            // shadows off in the programs, and the next call here starts from nothing rather than
            // reusing deleted names.
            shadowFbo = shadowDepth = 0;
            return false;
        }
        return true;
    }

    // The program to draw `shader` with, built on first use. A shader that failed is replaced by
    // the fallback, so something still appears. The fallback is compared with itself first, which
    // ends the recursion after one step; null therefore means that not even the fallback compiles,
    // and callers must skip the draw.
    GlProgram* Program(const Shader& shader) {
        GpuSlot& slot = shader.gpu();
        auto* p = Fresh<GlProgram>(slot);
        if (!p) p = Make(slot, BuildProgram(shader, version));
        if (p->failed) {
            if (&shader == Shader::fallback()) return nullptr;
            return Program(*Shader::fallback());
        }
        return p;
    }

    // Brings the GL copy up to date and returns its name. Pixels are sent only when the version
    // differs from the one last uploaded. The upload binds the texture on whichever unit is
    // active, so a caller in the middle of setting up units must select the right one first.
    GLuint Upload(Texture2D& t) {
        GpuSlot& slot = t.gpu();
        auto* g = Fresh<GlTexture>(slot);
        if (!g) {
            g = Make(slot, std::make_unique<GlTexture>());
            glGenTextures(1, &g->name);
        }
        if (g->uploadedVersion != t.version()) {
            glBindTexture(GL_TEXTURE_2D, g->name);
            // Pixel rows are packed without padding, and this setting tells GL not to expect any.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const int levels = t.mipmapCount();
            for (int level = 0; level < levels; ++level)
                glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, t.mipWidth(level), t.mipHeight(level),
                             0, GL_RGBA, GL_UNSIGNED_BYTE, t.GetMipPixels(level).data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            // Tells GL where the chain ends. By default it expects levels all the way down to 1 x
            // 1, and a texture that stops earlier is incomplete under a mipmap filter and cannot
            // be sampled properly. With a single level the maximum is 0.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
            ApplySampling(t);
            g->uploadedVersion = t.version();
        }
        return g->name;
    }

    // The most anisotropy the device allows (1 without the extension).
    float maxAnisotropy = 1.0f;

    // Sets filtering and wrapping on the texture bound to the active unit, not on `t` itself, so
    // the caller binds first. Mipmap filters are chosen only when there is more than one level: a
    // Trilinear texture with one level gets plain GL_LINEAR, since a mipmap filter would read
    // levels that do not exist.
    void ApplySampling(const Texture& t) const {
        const bool point = t.filterMode() == FilterMode::Point;
        const bool mipmapped = t.mipmapCount() > 1;
        GLint minFilter = point ? GL_NEAREST : GL_LINEAR;
        if (mipmapped && t.filterMode() == FilterMode::Trilinear)
            minFilter = GL_LINEAR_MIPMAP_LINEAR;
        else if (mipmapped && !point)
            minFilter = GL_LINEAR_MIPMAP_NEAREST;
        else if (mipmapped)
            minFilter = GL_NEAREST_MIPMAP_NEAREST;
        const GLint wrap = t.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (maxAnisotropy > 1.0f)
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            std::min(float(t.anisoLevel()), maxAnisotropy));
    }

    // The framebuffer of a render texture, made (or remade after a resize) on demand; null for
    // the screen stand-in, for invalid sizes and for a framebuffer the GPU cannot complete (logged
    // once per size and version).
    GlTarget* Target(RenderTexture& rt) {
        if (rt.isScreen() || !rt.valid()) return nullptr;
        GpuSlot& slot = rt.gpu();
        auto* g = Fresh<GlTarget>(slot);
        // Size and version together decide whether the framebuffer can be reused. A failed attempt
        // matches here as well and returns null at once, which is what keeps its error from being
        // logged on each use.
        if (g && g->width == rt.width() && g->height == rt.height() &&
            g->uploadedVersion == rt.version())
            return g->failed ? nullptr : g;
        // The old framebuffer and its textures are freed before the new ones are made, so both
        // sizes are never held at once. Pointers to the old GlTarget are dead from here on.
        slot.resource.reset();
        auto made = std::make_unique<GlTarget>();
        // Tagged by hand, because the object enters the slot only at the end. If it were destroyed
        // untagged, Owned would refuse and its GL objects would stay behind.
        made->device = g_device;
        g = made.get();
        g->width = rt.width();
        g->height = rt.height();
        glGenTextures(1, &g->color);
        glBindTexture(GL_TEXTURE_2D, g->color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g->width, g->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        ApplySampling(rt);
        glGenFramebuffers(1, &g->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g->color, 0);
        // Depth and stencil share one packed buffer, so a render texture made without depth has no
        // stencil either, and masks drawn into it have no effect.
        if (rt.depth() > 0) {
            glGenRenderbuffers(1, &g->depth);
            glBindRenderbuffer(GL_RENDERBUFFER, g->depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, g->width, g->height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      g->depth);
        }
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogErrorf(
                "RenderTexture '{}' ({} x {}): framebuffer incomplete (0x{:x}); not drawn.",
                rt.name(), g->width, g->height, unsigned(status));
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // The errors of the refused storage belong to this attempt, not to later calls that
            // check for errors (reading pixels).
            while (glGetError() != GL_NO_ERROR) {
            }
            // The failed object is stored rather than thrown away. It remembers the size and
            // version that were refused, so the next attempt comes only after one of them changes.
            g->failed = true;
            g->uploadedVersion = rt.version();
            slot.resource = std::move(made);
            return nullptr;
        }
        g->uploadedVersion = rt.version();
        slot.resource = std::move(made);
        rt.Create();
        return g;
    }

    void Bind(RenderTexture& rt, GlTarget* g) {
        glBindFramebuffer(GL_FRAMEBUFFER, g ? g->fbo : 0);
        (void)rt;
    }

    // Keeps the picture of `g` as it is now within `r`, for sampling while drawing into it (a
    // pass reads only what it may overwrite).
    void Snapshot(GlTarget& g, const PixelRect& r) {
        if (!g.shadow) {
            glGenTextures(1, &g.shadow);
            glBindTexture(GL_TEXTURE_2D, g.shadow);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glGenFramebuffers(1, &g.shadowFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.shadow,
                                   0);
        }
        // Both bindings are changed for the copy, and the previous draw framebuffer is put back
        // for both afterwards. The blit also obeys the scissor test, so it relies on EndPass
        // having turned that off; a leftover rectangle would cut the copy short.
        GLint drawFbo = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.shadowFbo);
        // Source and destination corners are the same, so pixels keep their place. A rectangle at
        // (10, 20) of 100 x 50 copies from (10, 20) to (110, 70); what lies outside keeps its
        // older snapshot.
        glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width,
                          r.y + r.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(drawFbo));
    }

    // The GL texture to sample for `t`; the snapshot when `t` is being drawn into.
    GLuint TextureName(Texture* t) {
        // A missing texture reads as white, which leaves a colour multiplied by it unchanged.
        if (!t) return Upload(*Texture2D::whiteTexture());
        if (auto* t2 = dynamic_cast<Texture2D*>(t)) return Upload(*t2);
        if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
            GlTarget* g = Target(*rt);
            if (!g) return Upload(*Texture2D::blackTexture());
            // Sampling a texture while drawing into it is undefined in GL, so the live colour
            // texture is never handed out here. The first such request has no snapshot to offer
            // and gets black; once the flag is set, BeginPass or Blit has filled the shadow copy
            // before drawing starts.
            if (g == passTarget) {
                if (!g->sampledWhileTarget) {
                    // First time: from the next pass on, a snapshot is taken before drawing.
                    g->sampledWhileTarget = true;
                    return Upload(*Texture2D::blackTexture());
                }
                return g->shadow;
            }
            return g->color;
        }
        return Upload(*Texture2D::whiteTexture());
    }

    // The vertex array of a mesh, created once and refilled when the mesh's version changes. All
    // streams are interleaved in one buffer, and the attribute slots are 0 position, 1 normal, 2
    // uv and 3 colour; the full-screen quad uses the same slots, so shaders can serve both.
    GlMesh* MeshFor(Mesh& m) {
        GpuSlot& slot = m.gpu();
        if (!Fresh<GlMesh>(slot)) {
            auto g = std::make_unique<GlMesh>();
            g->device = g_device;
            glGenVertexArrays(1, &g->vao);
            glGenBuffers(1, &g->vbo);
            glGenBuffers(1, &g->ibo);
            glBindVertexArray(g->vao);
            glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
            // Twelve floats make 48 bytes per vertex: position at byte 0, normal at 12, uv at 24,
            // colour at 32. The order has to match the one in which the upload below writes them.
            const GLsizei stride = 12 * sizeof(float);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(6 * sizeof(float)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(8 * sizeof(float)));
            slot.resource = std::move(g);
        }
        auto* g = static_cast<GlMesh*>(slot.resource.get());
        if (g->uploadedVersion != m.version()) {
            const size_t n = m.vertexCount();
            // An optional stream counts only when it has exactly one entry per vertex. With 4
            // vertices and 3 uvs the uvs are ignored and all four get (0, 0); likewise normals
            // default to up and colours to white. This also keeps the loop from reading past the
            // end of a short array.
            const bool hasN = m.normals().size() == n, hasUV = m.uv().size() == n,
                       hasC = m.colors().size() == n;
            std::vector<float> data;
            data.reserve(n * 12);
            for (size_t i = 0; i < n; ++i) {
                const Vector3& p = m.vertices()[i];
                const Vector3 nr = hasN ? m.normals()[i] : Vec3::up;
                const Vector2 uv = hasUV ? m.uv()[i] : Vector2(0.0f);
                const Color c = hasC ? m.colors()[i] : Color::white();
                data.insert(data.end(),
                            {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
            }
            // The index buffer binding is part of the vertex array. Binding the array first makes
            // the second glBufferData below reach this mesh's indices; otherwise it would
            // overwrite those of the mesh drawn last.
            glBindVertexArray(g->vao);
            glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(),
                         GL_DYNAMIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         GLsizeiptr(m.triangles().size() * sizeof(uint32_t)), m.triangles().data(),
                         GL_DYNAMIC_DRAW);
            g->indexCount = GLsizei(m.triangles().size());
            g->uploadedVersion = m.version();
        }
        return g;
    }

    // Sets all blend, cull, depth and stencil state a shader declares, both the on and the off
    // cases, because GL keeps whatever the previous draw left. Callers that need something else,
    // such as the sky or the shadow casters, change it after Prepare.
    void ApplyState(const ShaderState& s, const Material& m) {
        if (s.blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the target's coverage adds up properly. Drawing
            // alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75; with the colour factors it would be
            // 0.25 + 0.25 = 0.5, and an opaque target would turn partly transparent.
            if (s.blend == BlendMode::Alpha)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        }
        SetCull(s.cull);
        if (s.depthTest == DepthTest::Always) {
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        }
        glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
        static const int maskId = Shader::PropertyToID("_MaskID");
        switch (s.stencil) {
            case StencilMode::None:
                glDisable(GL_STENCIL_TEST);
                break;
            case StencilMode::Write:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_ALWAYS, m.GetInt(maskId), 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                glStencilMask(0xFF);
                break;
            case StencilMode::TestEqual:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_EQUAL, m.GetInt(maskId), 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                // Testing must not change the mask. The zero stays in force after this draw and
                // would also block a stencil clear, which is why BeginPass opens the mask again
                // before clearing.
                glStencilMask(0x00);
                break;
        }
    }

    // Binds the program and every uniform for one draw.
    bool Prepare(const Material& material, Texture* mainOverride, const Matrix4x4& model,
                 const PassInfo* p, const PixelRect& viewport, bool skyBackground,
                 bool receiveShadows = true, const Shader* programShader = nullptr) {
        // programShader replaces only the program: property values and fixed state still come from
        // the material. Shadow casting uses this to draw a picture with the caster shader and the
        // picture's own texture.
        GlProgram* prog = Program(programShader ? *programShader : material.shader());
        if (!prog) return false;
        // Skips the rebind when the program is already in use. This holds only while
        // currentProgram is right, so DrawOpaqueCasters updates it as well, and BeginFrame and
        // EndFrame clear it.
        if (currentProgram != prog->program) {
            glUseProgram(prog->program);
            currentProgram = prog->program;
        }
        prepared = prog;
        SetMatrix(prog->model, model);
        // Uniform values stay with a program between draws. Draw raises this one for merged
        // sprites, so it has to return to 0 here or the next ordinary item would inherit the
        // cut-off.
        if (prog->alphaClip >= 0) glUniform1f(prog->alphaClip, 0.0f);
        if (prog->normalMatrix >= 0) {
            const glm::mat3 normals = NormalMatrix(model);
            glUniformMatrix3fv(prog->normalMatrix, 1, GL_FALSE, &normals[0][0]);
        }
        // Without a pass, as in Blit, the camera, light, fog and shadow uniforms are not touched
        // and keep their last values. A material used for copying should not depend on them.
        if (p) {
            SetMatrix(prog->view, p->view->view);
            SetMatrix(prog->proj, p->view->projection);
            SetMatrix(prog->invViewProj, invViewProj);
            if (prog->cameraPos >= 0) glUniform3fv(prog->cameraPos, 1, &p->view->position.x);
            if (prog->time >= 0) glUniform1f(prog->time, p->time);
            const LightSetup& l = p->lights;
            const Vector3 ambient = Rgb(l.ambient), sun = Rgb(l.directional);
            if (prog->ambient >= 0) glUniform3fv(prog->ambient, 1, &ambient.x);
            if (prog->lightDir >= 0) glUniform3fv(prog->lightDir, 1, &l.direction.x);
            if (prog->lightColor >= 0) glUniform3fv(prog->lightColor, 1, &sun.x);
            if (prog->pointCount >= 0) glUniform1i(prog->pointCount, l.pointCount);
            if (l.pointCount > 0) {
                // GL wants three floats per light, one after another, while a Color holds four.
                // The colours are therefore repacked; sent directly, the second light would start
                // at the first one's alpha. pointCount must not exceed kMaxPointLights, the size
                // of this array.
                std::array<Vector3, LightSetup::kMaxPointLights> colors{};
                for (int i = 0; i < l.pointCount; ++i) colors[size_t(i)] = Rgb(l.pointColor[i]);
                if (prog->pointPos >= 0)
                    glUniform3fv(prog->pointPos, l.pointCount, &l.pointPosition[0].x);
                if (prog->pointColor >= 0)
                    glUniform3fv(prog->pointColor, l.pointCount, &colors[0].x);
                if (prog->pointRange >= 0)
                    glUniform1fv(prog->pointRange, l.pointCount, l.pointRange);
            }
            SetFog(*prog, p->fog, material.shader().state().blend == BlendMode::Additive);
            SetShadow(*prog, p->shadow, receiveShadows);
        }
        if (prog->viewport >= 0)
            glUniform4f(prog->viewport, float(viewport.x), float(viewport.y), float(viewport.width),
                        float(viewport.height));
        if (prog->skyBackground >= 0) glUniform1i(prog->skyBackground, skyBackground ? 1 : 0);
        // The override wins over the material's own picture, and the sampler loop below makes the
        // same choice, so u_HasMainTex agrees with what is bound.
        const Texture* mainTex = mainOverride ? mainOverride : material.mainTexture().get();
        if (prog->hasMainTex >= 0) glUniform1i(prog->hasMainTex, mainTex ? 1 : 0);

        for (const MaterialUniform& u : prog->uniforms) {
            if (u.scaleOffset) {
                const Vector2 s = material.GetTextureScale(u.property),
                              o = material.GetTextureOffset(u.property);
                glUniform4f(u.location, s.x, s.y, o.x, o.y);
                continue;
            }
            switch (u.type) {
                case GL_FLOAT:
                    glUniform1f(u.location, material.GetFloat(u.property));
                    break;
                case GL_INT:
                    glUniform1i(u.location, material.GetInt(u.property));
                    break;
                case GL_FLOAT_VEC4: {
                    const Vector4 v = material.GetVector(u.property);
                    glUniform4f(u.location, v.x, v.y, v.z, v.w);
                    break;
                }
                case GL_FLOAT_VEC3: {
                    const Vector4 v = material.GetVector(u.property);
                    glUniform3f(u.location, v.x, v.y, v.z);
                    break;
                }
                case GL_SAMPLER_2D: {
                    Texture* t = u.property == Material::kMainTex && mainOverride
                                     ? mainOverride
                                     : material.GetTexture(u.property).get();
                    // The unit is selected before TextureName runs, because that call may upload
                    // and so bind a texture. Any such binding lands on this unit and is replaced
                    // straight away, leaving the units already filled alone.
                    glActiveTexture(GLenum(GL_TEXTURE0 + u.unit));
                    glBindTexture(GL_TEXTURE_2D, TextureName(t));
                    break;
                }
                default:
                    break;
            }
        }
        // Back to unit 0, which uploads and other binds outside this loop use.
        glActiveTexture(GL_TEXTURE0);
        ApplyState(material.shader().state(), material);
        return true;
    }

    static void SetFog(const GlProgram& prog, const FogSetup& fog, bool additive) {
        if (prog.fogParams < 0) return;
        // Fog mode and the off switch travel in one number: 0 means no fog, and an enabled mode is
        // its enum value plus one, so the enum's 0 arrives as 1. The shaders and the enum have to
        // be changed together.
        const float mode = fog.enabled ? float(int(fog.mode) + 1) : 0.0f;
        glUniform4f(prog.fogParams, mode, fog.density, fog.startDistance, fog.endDistance);
        // Light that adds to what is behind it fades to nothing rather than to the fog.
        const Vector3 c = additive ? Vector3(0.0f) : Rgb(fog.color);
        if (prog.fogColor >= 0) glUniform3fv(prog.fogColor, 1, &c.x);
    }

    void SetShadow(const GlProgram& prog, const ShadowSetup* shadow, bool receive) {
        if (prog.shadowOn < 0) return;
        // Shadows need the setup, its switch and an existing depth map. If any is missing the
        // program is told so explicitly, as it would otherwise keep the value of an earlier draw.
        const bool on = shadow && shadow->enabled && shadowDepth;
        glUniform1i(prog.shadowOn, on ? 1 : 0);
        if (prog.receiveShadows >= 0) glUniform1i(prog.receiveShadows, receive ? 1 : 0);
        if (!on) return;
        SetMatrix(prog.shadowMatrix, shadow->worldToShadow);
        if (prog.shadowParams >= 0)
            glUniform4f(prog.shadowParams, shadow->strength, shadow->texelSize,
                        shadow->normalOffset, shadow->soft ? 1.0f : 0.0f);
        glActiveTexture(GLenum(GL_TEXTURE0 + kShadowUnit));
        glBindTexture(GL_TEXTURE_2D, shadowDepth);
        glActiveTexture(GL_TEXTURE0);
    }

    // Opaque casters: depth alone, no texture and no discard. The faces the material does not
    // draw are left out here too; of a closed mesh those are the ones turned from the sun,
    // which lie behind its lit faces in the map anyway.
    void DrawOpaqueCasters(const CameraView& light, const std::vector<DrawItem>& casters) {
        static const Shader* depth = Shader::Find("Hidden/ShadowDepth");
        GlProgram* prog = depth ? Program(*depth) : nullptr;
        if (!prog) return;
        glUseProgram(prog->program);
        // This function binds its program without Prepare, so it has to record it. Otherwise a
        // later Prepare could believe its own program was still bound and send uniforms to this
        // one.
        currentProgram = prog->program;
        SetMatrix(prog->view, light.view);
        SetMatrix(prog->proj, light.projection);
        for (const DrawItem& d : casters) {
            if (!IsCaster(d) || IsCutOut(*d.material)) continue;
            SetMatrix(prog->model, d.model);
            SetCull(d.material->shader().state().cull);
            DrawMesh(*d.mesh);
        }
    }

    // Cut-out casters (pictures with see-through parts) cast only where they are opaque, from
    // both faces.
    void DrawCutOutCasters(const CameraView& light, const std::vector<DrawItem>& casters) {
        static const Shader* cutOut = Shader::Find("Hidden/ShadowCaster");
        PassInfo info;
        info.view = &light;
        for (const DrawItem& d : casters) {
            if (!IsCaster(d) || !IsCutOut(*d.material)) continue;
            if (!Prepare(*d.material, d.mainTexture, d.model, &info, {}, false, false, cutOut))
                continue;
            // Prepare has just applied the material's own state, which for these pictures means
            // blending and perhaps no depth writes. The map needs plain depth writes from both
            // faces, so the state is overridden after each Prepare rather than once before the
            // loop.
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glDisable(GL_STENCIL_TEST);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_TRUE);
            DrawMesh(*d.mesh);
        }
    }

    static bool IsCaster(const DrawItem& d) {
        return d.mesh && d.material && !d.mesh->triangles().empty();
    }
    // Anything that blends counts as cut out, additive materials included. The two caster
    // functions test this in opposite ways, so a caster is drawn by exactly one of them.
    static bool IsCutOut(const Material& m) {
        return m.shader().state().blend != BlendMode::Opaque;
    }

    // Meshes wind clockwise seen from the front (the engine's space is left-handed).
    static void SetCull(CullMode cull) {
        if (cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
            return;
        }
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }

    void DrawMesh(Mesh& mesh) {
        GlMesh* m = MeshFor(mesh);
        glBindVertexArray(m->vao);
        glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
    }

    void DrawFullscreen() {
        glBindVertexArray(fullscreenVao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
};

// Needs a current GL context, as it creates objects at once. Raising g_device makes the copies
// left by an earlier backend stale, so assets are uploaded again on their next use. The backend
// announces itself to GpuDevice last, when it is ready to serve.
GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {
    ++g_device;
    g_deviceAlive = true;
    versionLine_ = epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es";
    impl_->version = versionLine_;
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &impl_->maxAnisotropy);
    // Full-screen quad in clip space: position xy, uv.
    const float quad[] = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1};
    glGenVertexArrays(1, &impl_->fullscreenVao);
    glGenBuffers(1, &impl_->fullscreenVbo);
    glBindVertexArray(impl_->fullscreenVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->fullscreenVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    // The quad has no normals or colours, so GL feeds the shader these constants: normal up and
    // colour white, the same defaults a mesh gets. They belong to the context, not to the vertex
    // array, and hold wherever those arrays are disabled.
    glVertexAttrib4f(1, 0, 1, 0, 0);
    glVertexAttrib4f(3, 1, 1, 1, 1);
    glBindVertexArray(0);
    GpuDevice::SetCurrent(this);
}

GlBackend::~GlBackend() {
    if (GpuDevice::current() == this) GpuDevice::SetCurrent(nullptr);
    glDeleteBuffers(1, &impl_->fullscreenVbo);
    glDeleteVertexArrays(1, &impl_->fullscreenVao);
    // Drop our copies of the shaders now; the GL objects of assets go with the context.
    g_deviceAlive = false;
}

// Tells whether the current context can run this backend, and fills `why` when it cannot. The
// version string is asked for first, since it is null without a context. epoxy gives the version
// as major * 10 + minor, so 3.3 is 33 and ES 3.0 is 30.
bool GlBackend::ContextUsable(std::string& why) {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        why = "OpenGL: no context is current.";
        return false;
    }
    const int v = epoxy_gl_version();
    const bool ok = epoxy_is_desktop_gl() ? v >= 33 : v >= 30;
    if (!ok)
        why = fmt::format("OpenGL: version {} is too old (need 3.3, or ES 3.0).",
                          reinterpret_cast<const char*>(version));
    return ok;
}

unsigned GlBackend::ProgramFor(const Shader& shader) {
    GlProgram* p = impl_->Program(shader);
    return p ? p->program : 0;
}

void GlBackend::BeginFrame() {
    // Other code may have bound its own program since the last frame. Forgetting ours makes the
    // first Prepare bind again.
    impl_->currentProgram = 0;
}

// Opens a pass: finds the target, takes the snapshot if one is needed, clears and draws the sky.
// The snapshot comes before the clear, or materials that sample the target would see an empty
// picture.
void GlBackend::BeginPass(const PassInfo& pass) {
    Impl& I = *impl_;
    I.pass = &pass;
    I.passTexture = pass.target;
    I.passTarget = I.Target(*pass.target);
    if (!pass.target->isScreen() && !I.passTarget) {
        // Draw takes a null pass as the sign to do nothing, so the items of a pass without a
        // framebuffer are skipped instead of landing in whatever is bound.
        I.pass = nullptr;  // logged by Target
        return;
    }
    if (I.passTarget && I.passTarget->sampledWhileTarget) I.Snapshot(*I.passTarget, pass.scissor);
    I.Bind(*pass.target, I.passTarget);
    // Computed once per pass and shared by its draws; the sky needs it already, so it has to come
    // before the Prepare below.
    I.invViewProj = Inverse(pass.view->viewProjection);
    const PixelRect& v = pass.viewport;
    glViewport(v.x, v.y, v.width, v.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.scissor.x, pass.scissor.y, pass.scissor.width, pass.scissor.height);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        const Color& c = pass.background;
        glClearColor(c.r, c.g, c.b, c.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        // Clearing obeys the write masks. The last draw may have left depth writes off or the
        // stencil mask at 0, and the clear would then silently do nothing. It obeys the scissor
        // too, so only this pass's rectangle is cleared.
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearDepthf(1.0f);
        glClearStencil(0);
        clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    if (pass.sky) {
        GlProgram* prog = I.Program(pass.sky->shader());
        // Only a program that knows u_SkyBackground can draw itself across the whole screen; any
        // other, such as a fallback without it, is skipped and the background colour stays. Depth
        // is neither tested nor written, so everything drawn later covers the sky.
        if (prog && prog->skyBackground >= 0 &&
            I.Prepare(*pass.sky, nullptr, Matrix4x4::Identity(), &pass, v, true)) {
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glDisable(GL_STENCIL_TEST);
            I.DrawFullscreen();
        }
    }
}

void GlBackend::Draw(const PassInfo& pass, const DrawItem& item) {
    Impl& I = *impl_;
    if (!I.pass || !item.mesh || !item.material || item.mesh->triangles().empty()) return;
    if (!I.Prepare(*item.material, item.mainTexture, item.model, &pass, pass.viewport, false,
                   item.receiveShadows))
        return;
    // Batches of different pictures are not sorted among each other quad by quad: depth does
    // it, for programs that can leave out the clear part of a picture.
    if (item.merged && I.prepared->alphaClip >= 0 &&
        item.material->shader().state().depthTest != DepthTest::Always) {
        glUniform1f(I.prepared->alphaClip, kMergedAlphaClip);
        // Depth writing is turned on after Prepare, whose ApplyState has set it as the shader
        // declares. Items that ignore depth are left out above, since GL writes no depth while the
        // depth test is disabled.
        glDepthMask(GL_TRUE);
    }
    GlMesh* m = I.MeshFor(*item.mesh);
    glBindVertexArray(m->vao);
    glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
}

// Draws the casters' depth as the sun sees it, for SetShadow to bind during later passes. It
// leaves the window's framebuffer bound, so it must not run between BeginPass and EndPass. With no
// casters the map is still cleared to the far depth, and nothing is in shadow.
void GlBackend::RenderShadowMap(const ShadowPass& pass, const std::vector<DrawItem>& casters) {
    Impl& I = *impl_;
    if (!I.EnsureShadowMap(pass.resolution)) return;
    // The map was left bound for the last frame's lookups; drawing into a texture that is
    // bound for sampling is a feedback loop, so it is unbound first.
    glActiveTexture(GLenum(GL_TEXTURE0 + kShadowUnit));
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, I.shadowFbo);
    glViewport(0, 0, pass.resolution, pass.resolution);
    // A scissor rectangle would limit the clear as well as the drawing, and old depths outside it
    // would go on casting shadows.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Slope-scaled offset keeps lit surfaces from shadowing themselves (acne).
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first number grows with the slope of the face as seen from the sun, the second adds a
    // constant few steps of depth. It applies to both kinds of caster and is turned off afterwards
    // so that ordinary passes are not shifted.
    glPolygonOffset(1.5f, 3.0f);
    I.DrawOpaqueCasters(*pass.view, casters);
    I.DrawCutOutCasters(*pass.view, casters);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Puts back the state that would disturb work outside a pass: the scissor would clip snapshots and
// copies, and closed depth writes would block clears. With the target forgotten, its texture can
// be sampled directly again.
void GlBackend::EndPass() {
    Impl& I = *impl_;
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    I.pass = nullptr;
    I.passTarget = nullptr;
    I.passTexture = nullptr;
}

// Draws `source` over the viewport of `destination`, with the given material or a plain copy.
// Source stands in for the material's main texture. A destination without a framebuffer is
// skipped, and since passTarget is overwritten, this must not be called within a pass.
void GlBackend::Blit(Texture& source, RenderTexture& destination, const PixelRect& viewport,
                     Material* material) {
    Impl& I = *impl_;
    static const std::shared_ptr<Material> copy =
        std::make_shared<Material>(Shader::Find("Hidden/Blit"));
    Material& m = material ? *material : *copy;
    GlTarget* target = I.Target(destination);
    if (!destination.isScreen() && !target) return;
    I.passTarget = target;  // a copy onto itself samples the snapshot
    if (target && &source == &destination) {
        // Set before drawing, so that TextureName hands out the snapshot taken on the next line
        // instead of the black of a first request.
        target->sampledWhileTarget = true;
        I.Snapshot(*target, {0, 0, target->width, target->height});
    }
    I.Bind(destination, target);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    if (I.Prepare(m, &source, Matrix4x4::Identity(), nullptr, viewport, false)) {
        glDisable(GL_CULL_FACE);
        I.DrawFullscreen();
    }
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    I.passTarget = nullptr;
}

// Copies a rectangle into `out`, one Color32 per pixel and row after row from the bottom, as GL
// orders them. `out` is resized to fit, so a 4 x 2 rectangle gives 8 entries. Returns false when
// there is no framebuffer to read or GL reports an error.
bool GlBackend::ReadPixels(RenderTexture& source, const PixelRect& rect,
                           std::vector<Color32>& out) {
    Impl& I = *impl_;
    GlTarget* g = I.Target(source);
    if (!source.isScreen() && !g) return false;
    // An error left by an earlier call is that call's (logged there), not this read's.
    CollectErrors();
    glBindFramebuffer(GL_FRAMEBUFFER, g ? g->fbo : 0);
    if (!g) glReadBuffer(GL_BACK);
    out.resize(size_t(rect.width) * size_t(rect.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::EndFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    impl_->currentProgram = 0;
    CollectErrors();
}

// Empties GL's error queue and returns how many it held, adding them to the running total. Each
// code is logged once: if the same error comes 5 times, one line appears and errorCount_ grows by
// 5.
int GlBackend::CollectErrors() {
    int found = 0;
    // Bounded: a lost context may report the same error for ever.
    for (GLenum e = glGetError(); e != GL_NO_ERROR && found < 16; e = glGetError()) {
        ++found;
        const unsigned code = unsigned(e);
        if (std::find(reportedErrors_.begin(), reportedErrors_.end(), code) ==
            reportedErrors_.end()) {
            reportedErrors_.push_back(code);
            Debug::LogErrorf(
                "OpenGL error 0x{:04x} in a frame ({}); later ones of this kind are "
                "counted, not logged.",
                code, versionLine_);
        }
    }
    errorCount_ += found;
    return found;
}

// Makes the framebuffer ahead of its first use, so the caller learns whether the GPU accepts it. A
// repeated call with the same size and version only returns the stored answer.
bool GlBackend::MakeRenderTarget(RenderTexture& texture) {
    return impl_->Target(texture) != nullptr;
}

void* GlBackend::NativeTexture(Texture& texture) {
    const GLuint name = impl_->TextureName(&texture);
    // The pointer is the GL texture name widened to pointer size, not an address: name 5 becomes
    // the value 5. It must not be dereferenced, and it goes out of date when the texture's GL copy
    // is remade, as after a resize.
    return reinterpret_cast<void*>(uintptr_t(name));
}

}  // namespace engine
