/*
 * Draws ImGui's draw lists with OpenGL on top of whatever is already in the bound framebuffer.
 * Init builds the program, the buffers and the font atlas texture, and needs both a GL context and
 * an ImGui context. Render then saves the caller's GL state, sets its own through BindState,
 * streams each list into one shared vertex and index buffer and issues a draw per command. Texture
 * ids travel through ImGui as plain GL texture names, which ties UploadFonts to the bind in
 * Render. Shutdown releases the objects and also runs from the destructor.
 */
#include "platform/gl/imgui_gl_renderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/gl/gl_program_builder.h"

namespace engine {

namespace {

// There is no #version here because GlProgramBuilder::Build prepends it. The attribute locations
// 0, 1 and 2 must match those PointAttributes sets up.
constexpr const char* kVertex = R"(
precision highp float;
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_Proj;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_Proj * vec4(a_Position, 0.0, 1.0);
}
)";

// highp uv: glyphs in a large font atlas sampled off by half a texel would blur on GLES.
constexpr const char* kFragment = R"(
precision mediump float;
in highp vec2 v_UV;
in vec4 v_Color;
uniform sampler2D u_Texture;
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = v_Color * texture(u_Texture, v_UV);
}
)";

// The GL state the overlay changes, kept to be put back afterwards.
struct SavedState {
    GLint program = 0, texture = 0, activeTexture = 0, arrayBuffer = 0, vertexArray = 0;
    GLint viewport[4] = {}, scissorBox[4] = {};
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
    GLint blendEquationRgb = 0, blendEquationAlpha = 0;
    GLboolean blend = 0, cull = 0, depth = 0, stencil = 0, scissor = 0;

    // The active unit is read before switching to unit 0, since the texture binding belongs to a
    // unit and the overlay binds its textures on unit 0.
    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
        depth = glIsEnabled(GL_DEPTH_TEST);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }

    static void Enable(GLenum cap, GLboolean on) {
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
    }

    ~SavedState() {
        glUseProgram(GLuint(program));
        // This bind must come before the active unit is restored: the saved texture was read from
        // unit 0, and the other order would put it on the caller's unit.
        glBindTexture(GL_TEXTURE_2D, GLuint(texture));
        glActiveTexture(GLenum(activeTexture));
        glBindVertexArray(GLuint(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
        glBlendEquationSeparate(GLenum(blendEquationRgb), GLenum(blendEquationAlpha));
        glBlendFuncSeparate(GLenum(blendSrcRgb), GLenum(blendDstRgb), GLenum(blendSrcAlpha),
                            GLenum(blendDstAlpha));
        Enable(GL_BLEND, blend);
        Enable(GL_CULL_FACE, cull);
        Enable(GL_DEPTH_TEST, depth);
        Enable(GL_STENCIL_TEST, stencil);
        Enable(GL_SCISSOR_TEST, scissor);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    }
};

}  // namespace

ImGuiGlRenderer::~ImGuiGlRenderer() {
    Shutdown();
}

bool ImGuiGlRenderer::Init(const std::string& versionLine) {
    std::string log;
    program_ = GlProgramBuilder::Build(versionLine, kVertex, kFragment, log);
    if (!program_) {
        Debug::LogErrorf("ImGui renderer: the program does not build: {}", log);
        return false;
    }
    projLocation_ = glGetUniformLocation(program_, "u_Proj");
    textureLocation_ = glGetUniformLocation(program_, "u_Texture");

    // The caller's vertex array and array buffer are noted so that Init leaves both bindings as it
    // found them.
    GLint vertexArray = 0, arrayBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The element buffer binding is stored in the bound vertex array, so it has to follow
    // glBindVertexArray(vao_). Render relies on this and binds only the vertex buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    PointAttributes(0);
    glBindVertexArray(GLuint(vertexArray));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));

    UploadFonts();
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "nextbot_arena_gl";
    // Lists past 64k vertices keep 16-bit indices: each command's vertex offset re-points the
    // attributes (ES 3.0 has no base-vertex draws).
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    return true;
}

// Takes the atlas pixels from ImGui, uploads them without mipmaps and hands the texture name back
// as the atlas id, which text commands later return through GetTexID. The previous 2D binding on
// the active unit is restored.
void ImGuiGlRenderer::UploadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(uintptr_t(fontTexture_)));
}

void ImGuiGlRenderer::Shutdown() {
    // The ImGui context may already be gone. The atlas id is cleared only if it still names this
    // renderer's texture, so an id set by someone else survives.
    if (ImGui::GetCurrentContext() &&
        ImGui::GetIO().Fonts->TexID == reinterpret_cast<ImTextureID>(uintptr_t(fontTexture_)))
        ImGui::GetIO().Fonts->SetTexID(nullptr);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    // Zeroed names make a repeated call skip the deletes, as when the destructor follows an
    // explicit Shutdown, and make Render return early.
    fontTexture_ = indexBuffer_ = vertexBuffer_ = vao_ = program_ = 0;
}

// Points the three attributes into the buffer bound to GL_ARRAY_BUFFER, which must be
// vertexBuffer_, with vao_ bound too. The vertex offset becomes a byte offset: with ImGui's
// default 20-byte vertex, offset 1000 puts the position at byte 20000 and the colour at 20016.
void ImGuiGlRenderer::PointAttributes(unsigned vertexOffset) {
    const auto at = [vertexOffset](size_t member) {
        return reinterpret_cast<const void*>(vertexOffset * sizeof(ImDrawVert) + member);
    };
    constexpr GLsizei stride = sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
    // Normalized, so colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}

void ImGuiGlRenderer::BindState(const ImDrawData& data, int framebufferWidth,
                                int framebufferHeight) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses GL_ONE for the source so that coverage adds up in the target: 0.5 over 0.5 gives
    // 0.5 + 0.25 = 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    // ImGui's display space (top-left origin, y down) onto clip space.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major, with the translation in the last four values. For an 800x600 display at (0,
    // 0), x scales by 2/800 and shifts by -1, while y scales by -2/600 and shifts by 1, so (0, 0)
    // lands on (-1, 1) and (800, 600) on (1, -1).
    const float projection[16] = {
        2.0f / (r - l), 0.0f, 0.0f, 0.0f,  0.0f, 2.0f / (t - b),    0.0f,
        0.0f,           0.0f, 0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + b) / (b - t),
        0.0f,           1.0f};
    glUseProgram(program_);
    glUniformMatrix4fv(projLocation_, 1, GL_FALSE, projection);
    glUniform1i(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

void ImGuiGlRenderer::Render(const ImDrawData& data) {
    const int width = int(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = int(data.DisplaySize.y * data.FramebufferScale.y);
    // A zero-sized display, such as a minimized window, stops here, before BindState would divide
    // by its size.
    if (!program_ || width <= 0 || height <= 0 || data.CmdListsCount == 0) return;
    // Restores the caller's state when Render returns, so it has to be a named local and come
    // before BindState.
    const SavedState saved;
    BindState(data, width, height);
    const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each list replaces the contents of the same two buffers; draws already issued for the
        // list before still use the old data.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.VtxBuffer.Size * int(sizeof(ImDrawVert))),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(list.IdxBuffer.Size * int(sizeof(ImDrawIdx))), list.IdxBuffer.Data,
                     GL_STREAM_DRAW);
        unsigned pointedAt = 0;
        PointAttributes(0);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a real function, so it is
                // compared and never called.
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState)
                    BindState(data, width, height);
                else
                    cmd.UserCallback(&list, &cmd);
                continue;
            }
            // Clip rectangles are in display space and become framebuffer pixels here. With a
            // 400x300 display at the origin and scale 2, the clip (10, 20) to (110, 70) becomes
            // (20, 40) to (220, 140), and the scissor box starts at (20, 600 - 140 = 460) with
            // size 200x100. Empty rectangles are skipped, as glScissor rejects negative sizes.
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x;
            const float y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x;
            const float y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            // GL's scissor counts from the bottom-left corner.
            glScissor(int(x0), int(float(height) - y1), int(x1 - x0), int(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<uintptr_t>(cmd.GetTexID())));
            // Commands that share a vertex offset skip the attribute setup; pointedAt starts at 0
            // for each list to match the PointAttributes(0) before the loop.
            if (cmd.VtxOffset != pointedAt) {
                PointAttributes(cmd.VtxOffset);
                pointedAt = cmd.VtxOffset;
            }
            // IdxOffset counts indices while GL wants bytes: with 16-bit indices, offset 300
            // starts at byte 600.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount), indexType,
                           reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
}

}  // namespace engine
