#pragma once
// Compiles and links a vertex and fragment shader pair under one GLSL version line, for the
// GL backend's materials and the ImGui renderer alike. Needs a current context.
#include <string>

namespace engine {

class GlProgramBuilder {
public:
    // The linked program, or 0 with what the compiler or linker said in `log` ("vertex: ...",
    // "fragment: ...", "link: ...").
    static unsigned Build(const std::string& versionLine, const std::string& vertexSource,
                          const std::string& fragmentSource, std::string& log);
};

}  // namespace engine
