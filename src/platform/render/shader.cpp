/*
 * Builds the built-in shaders and keeps the table that numbers property names. Both live in
 * function-local statics, so each is made on first use, whatever the order in which other static
 * objects start. Find and fallback hand out pointers into the built-in set, which keeps ownership;
 * Create gives the caller a shared shader that Find does not know. PropertyToID and IDToProperty
 * use one table under one mutex.
 */
#include "platform/render/shader.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/builtin_shaders.h"

namespace engine {

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource,
               ShaderState state)
    : name_(std::move(name)),
      vertex_(std::move(vertexSource)),
      fragment_(std::move(fragmentSource)),
      state_(state) {}

namespace {

// Depth is still tested, as depthTest keeps its default, but not written, so one transparent
// surface does not hide another drawn after it; the picture then depends on drawing back to front.
ShaderState Transparent(BlendMode blend) {
    ShaderState s;
    s.blend = blend;
    s.cull = CullMode::Off;
    s.depthWrite = false;
    s.queue = RenderQueue::Transparent;
    return s;
}

struct Builtins {
    std::vector<std::unique_ptr<Shader>> all;
    const Shader* fallback = nullptr;

    Builtins() {
        using namespace shaders;
        ShaderState opaque;
        ShaderState lit;
        lit.lit = true;
        ShaderState portalSurface;
        portalSurface.stencil = StencilMode::Write;
        ShaderState sky;
        sky.lit = true;  // the sun disc follows the directional light
        sky.depthWrite = false;
        sky.cull = CullMode::Off;
        sky.queue = RenderQueue::Background;
        ShaderState blit;
        blit.cull = CullMode::Off;
        blit.depthTest = DepthTest::Always;
        blit.depthWrite = false;
        // Copied once blit is complete, so it takes over the culling and depth settings and
        // differs only in the stencil test.
        ShaderState composite = blit;
        composite.stencil = StencilMode::TestEqual;

        // The precision line comes first because GLSL ES fragment shaders have no default float
        // precision for the functions that follow.
        const std::string unlit =
            std::string("precision mediump float;\n") + kFogFunctions + kUnlitFragment;
        // Shadow-map coordinates need more than medium precision.
        const std::string litSurface = std::string("precision highp float;\n") + kFogFunctions +
                                       kShadowFunctions + kLitFragment;
        Add("Unlit", kStandardVertex, unlit, opaque);
        Add("Lit", kStandardVertex, litSurface, lit);
        Add("Sprite", kStandardVertex, unlit, Transparent(BlendMode::Alpha));
        Add("Line", kStandardVertex, unlit, Transparent(BlendMode::Alpha));
        Add("Particle", kStandardVertex, unlit, Transparent(BlendMode::Additive));
        Add("Portal/Surface", kStandardVertex, kPortalSurfaceFragment, portalSurface);
        Add("Portal/Outline", kStandardVertex, kPortalOutlineFragment, opaque);
        Add("Portal/Composite", kBlitVertex, kBlitFragment, composite);
        Add("Sky", kSkyVertex, kSkyFragment, sky);
        Add("Hidden/Blit", kBlitVertex, kBlitFragment, blit);
        Add("Hidden/ShadowCaster", kStandardVertex, kShadowCasterFragment, opaque);
        Add("Hidden/ShadowDepth", kShadowDepthVertex, kShadowDepthFragment, opaque);
        fallback = Add("Hidden/Fallback", kStandardVertex, kFallbackFragment, opaque);
    }
    // The vector may move its unique_ptrs as it grows, but the shaders stay where they are, so the
    // returned pointer outlasts later calls.
    const Shader* Add(const char* name, const std::string& v, const std::string& f, ShaderState s) {
        all.push_back(std::make_unique<Shader>(name, v, f, s));
        return all.back().get();
    }
};

Builtins& BuiltinShaders() {
    static Builtins b;
    return b;
}

struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyNames& Properties() {
    static PropertyNames p;
    return p;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const auto& s : BuiltinShaders().all)
        if (s->name() == name) return s.get();
    Debug::LogErrorf("Shader.Find: no shader named '{}'.", name);
    return nullptr;
}

const Shader* Shader::fallback() {
    return BuiltinShaders().fallback;
}

std::shared_ptr<Shader> Shader::Create(std::string name, std::string vertexSource,
                                       std::string fragmentSource, ShaderState state) {
    return std::make_shared<Shader>(std::move(name), std::move(vertexSource),
                                    std::move(fragmentSource), state);
}

int Shader::PropertyToID(std::string_view name) {
    auto& p = Properties();
    std::lock_guard lock(p.mutex);
    auto it = p.ids.find(std::string(name));
    if (it != p.ids.end()) return it->second;
    // Taken before the append, so it is the index the new name gets: the first name is 0, the
    // second 1, and asking for the first again returns 0 from the look-up above.
    const int id = int(p.names.size());
    p.names.emplace_back(name);
    p.ids.emplace(std::string(name), id);
    return id;
}

// A negative id, or one not handed out yet, gives none, which is static so that the reference
// outlives the call.
const std::string& Shader::IDToProperty(int id) {
    static const std::string none;
    auto& p = Properties();
    std::lock_guard lock(p.mutex);
    return id >= 0 && size_t(id) < p.names.size() ? p.names[size_t(id)] : none;
}

}  // namespace engine
