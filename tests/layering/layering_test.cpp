// The layering of src/: every include follows a declared dependency, and none runs upward.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "layering/include_graph.h"

namespace fs = std::filesystem;
using nba::layering::CheckHostOnlyHeaders;
using nba::layering::CheckHostOnlyLinks;
using nba::layering::CheckIncludes;
using nba::layering::HostOnly;
using nba::layering::Include;
using nba::layering::IncludeForm;
using nba::layering::IncludeGraph;
using nba::layering::ScanIncludes;

namespace {

IncludeGraph GraphOf(const std::string& text) {
    std::istringstream in(text);
    return IncludeGraph::Parse(in);
}

IncludeGraph BuiltGraph() {
    std::ifstream in(NBA_LAYERING_GRAPH);
    EXPECT_TRUE(in) << "no library graph at " << NBA_LAYERING_GRAPH << " (written by CMake)";
    return IncludeGraph::Parse(in);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// A small tree: two platform libraries, two game libraries, b on a, game on both.
const char* kSmallGraph =
    "platform_a platform/a\n"
    "platform_b platform/b platform_a\n"
    "game game platform_b\n"
    "game_sub game/sub game\n"
    "top top\n";

// What the game's libraries must stay clear of, so that they build for the phone unchanged and
// leave windows, drawing and the activity to the hosts: the window host and the GL backend (the
// Android host brings its own window setup), the JNI host (the game calls NativeHost only), and
// the desktop's windowing, GL and X11 libraries and headers. ImGui itself is fine (the UI draws
// through its draw lists); its SDL and GL backends are not.
const HostOnly kHostOnly{{"platform_host", "platform_gl", "platform_jni", "platform_android",
                          "PkgConfig::SDL2", "PkgConfig::EPOXY", "PkgConfig::X11", "X11::X11",
                          "OpenGL::GL", "OpenGL::OpenGL", "OpenGL::EGL"},
                         {"SDL", "epoxy/", "GL/", "GLES", "EGL/", "KHR/", "X11/",
                          "backends/imgui_impl", "jni.h", "android/"}};

// Every source file of src/, relative to it, with its text.
std::vector<std::pair<std::string, std::string>> SourceFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    const fs::path src = NBA_SOURCE_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        files.emplace_back(fs::relative(entry.path(), src).generic_string(), text.str());
    }
    return files;
}

std::vector<Include> IncludesOf(const std::vector<std::pair<std::string, std::string>>& files,
                                IncludeForm form) {
    std::vector<Include> includes;
    for (const auto& [file, text] : files) {
        std::istringstream in(text);
        const auto found = ScanIncludes(file, in, form);
        includes.insert(includes.end(), found.begin(), found.end());
    }
    return includes;
}

}  // namespace

struct IncludeCase {
    const char* name;
    const char* file;
    const char* header;
    const char* problem;  // a part of the message, or "" when the include is allowed
};

class IncludeRule : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeRule, AllowsOnlyDeclaredDownwardArrows) {
    const IncludeCase& c = GetParam();
    const auto problems = CheckIncludes(GraphOf(kSmallGraph), {{c.file, 3, c.header}});
    if (*c.problem == '\0') {
        EXPECT_TRUE(problems.empty()) << Joined(problems);
    } else {
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(std::string(c.file) + ":3"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SmallTree, IncludeRule,
    ::testing::Values(
        IncludeCase{"SameLibrary", "platform/a/x.cpp", "platform/a/y.h", ""},
        IncludeCase{"Direct", "platform/b/x.cpp", "platform/a/y.h", ""},
        IncludeCase{"Transitive", "game/x.cpp", "platform/a/y.h", ""},
        IncludeCase{"SubfolderOwnLibrary", "game/sub/x.cpp", "game/y.h", ""},
        IncludeCase{"NotALibrary", "game/x.cpp", "vendor/thing.h", ""},
        IncludeCase{"PlatformIncludesGame", "platform/a/x.cpp", "game/y.h", "game code"},
        IncludeCase{"LowerPlatformIncludesHigher", "platform/a/x.cpp", "platform/b/y.h", "upward"},
        IncludeCase{"GameIncludesItsSubfolder", "game/x.cpp", "game/sub/y.h", "upward"},
        IncludeCase{"Undeclared", "top/x.cpp", "game/y.h", "without depending"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(IncludeScan, ReadsQuotedIncludesWithTheirLines) {
    std::istringstream text(
        "#include <vector>\n"
        "#include \"platform/core/world.h\"\n"
        "  #  include \"kit/log.h\"  // why\n"
        "// #include in a comment is not at the line start: \"x/y.h\"\n");
    const std::vector<Include> found = ScanIncludes("kit/a.cpp", text);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].header, "platform/core/world.h");
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[1].header, "kit/log.h");
    EXPECT_EQ(found[1].line, 3);
    text.clear();
    text.seekg(0);
    const std::vector<Include> angled = ScanIncludes("kit/a.cpp", text, IncludeForm::Angled);
    ASSERT_EQ(angled.size(), 1u);
    EXPECT_EQ(angled[0].header, "vector");
    EXPECT_EQ(angled[0].line, 1);
}

// A game library that links a host-only library (or a platform library that links one), or
// a library the game links that includes a host-only header.
struct HostOnlyCase {
    const char* name;
    const char* graph;
    const char* file;  // with `header`: an angled include to check; else the links are checked
    const char* header;
    const char* problem;  // a part of the message, or "" when allowed
};

class HostOnlyRule : public ::testing::TestWithParam<HostOnlyCase> {};

TEST_P(HostOnlyRule, KeepsTheGameClearOfTheHosts) {
    const HostOnlyCase& c = GetParam();
    const IncludeGraph graph = GraphOf(c.graph);
    const auto problems = *c.file ? CheckHostOnlyHeaders(graph, {{c.file, 7, c.header}}, kHostOnly)
                                  : CheckHostOnlyLinks(graph, kHostOnly);
    if (*c.problem == '\0') {
        EXPECT_TRUE(problems.empty()) << Joined(problems);
    } else {
        ASSERT_EQ(problems.size(), 1u) << Joined(problems);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

// platform_ui stands for a platform library the game links, platform_host for the window host.
#define NBA_HOSTS                                              \
    "platform_core platform/core\n"                            \
    "platform_ui platform/ui platform_core PkgConfig::IMGUI\n" \
    "platform_gl platform/gl platform_core PkgConfig::EPOXY\n" \
    "platform_host platform/host platform_gl PkgConfig::SDL2\n"

INSTANTIATE_TEST_SUITE_P(
    SmallTree, HostOnlyRule,
    ::testing::Values(
        HostOnlyCase{"GameOnPortableLibraries", NBA_HOSTS "kit kit platform_ui\n", "", "", ""},
        HostOnlyCase{"ProgramLinksTheHost", NBA_HOSTS "app app platform_host\n", "", "", ""},
        HostOnlyCase{"GameLinksTheWindowHost", NBA_HOSTS "kit kit platform_host\n", "", "",
                     "kit (src/kit) links platform_host"},
        HostOnlyCase{"GameLinksTheGlLibraryThroughAnother",
                     NBA_HOSTS "kit kit platform_ui\nhud hud kit platform_gl\n", "", "",
                     "hud -> platform_gl"},
        HostOnlyCase{"PlatformLibraryTheGameLinksPullsInSdl",
                     "platform_input platform/input PkgConfig::SDL2\nkit kit platform_input\n", "",
                     "", "kit -> platform_input -> PkgConfig::SDL2"},
        HostOnlyCase{"GameIncludesSdl", NBA_HOSTS "kit kit platform_ui\n", "kit/a.cpp",
                     "SDL_events.h", "kit includes <SDL_events.h>"},
        HostOnlyCase{"UiIncludesImGuisGlBackend", NBA_HOSTS, "platform/ui/a.cpp",
                     "backends/imgui_impl_opengl3.h", "platform_ui includes"},
        HostOnlyCase{"UiIncludesImGui", NBA_HOSTS, "platform/ui/a.cpp", "imgui.h", ""},
        HostOnlyCase{"WindowHostIncludesSdl", NBA_HOSTS, "platform/host/a.cpp", "SDL.h", ""},
        HostOnlyCase{"ProgramIncludesSdlMain", NBA_HOSTS "app app platform_host\n", "app/a.cpp",
                     "SDL_main.h", ""}),
    [](const auto& p) { return std::string(p.param.name); });

#undef NBA_HOSTS

TEST(Layering, TheBuiltTreeKeepsItsLayers) {
    const IncludeGraph graph = BuiltGraph();
    ASSERT_FALSE(graph.libraries().empty());
    const auto files = SourceFiles();
    const std::vector<Include> includes = IncludesOf(files, IncludeForm::Quoted);
    ASSERT_GT(includes.size(), 100u);  // the scan found the tree
    const auto problems = CheckIncludes(graph, includes);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(Layering, TheGameLinksAndIncludesNothingOnlyTheHostsMay) {
    const IncludeGraph graph = BuiltGraph();
    const auto& libs = graph.libraries();
    const auto app =
        std::find_if(libs.begin(), libs.end(), [](auto& l) { return l.name == "app"; });
    ASSERT_NE(app, libs.end());
    // The program reaches SDL through the window host: the graph names third-party targets, so
    // the rule below cannot hold for want of them.
    EXPECT_FALSE(graph.LinkChain(*app, "PkgConfig::SDL2").empty());
    const auto files = SourceFiles();
    auto problems = CheckHostOnlyLinks(graph, kHostOnly);
    const auto headers =
        CheckHostOnlyHeaders(graph, IncludesOf(files, IncludeForm::Angled), kHostOnly);
    problems.insert(problems.end(), headers.begin(), headers.end());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(Layering, EveryFolderWithABuildFileIsALibraryOfTheBuild) {
    const IncludeGraph graph = BuiltGraph();
    const fs::path src = NBA_SOURCE_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (entry.path().filename() != "CMakeLists.txt" || entry.path().parent_path() == src)
            continue;
        const std::string folder = fs::relative(entry.path().parent_path(), src).generic_string();
        const auto& libs = graph.libraries();
        EXPECT_TRUE(std::any_of(libs.begin(), libs.end(),
                                [&](const auto& l) { return l.folder == folder; }))
            << "src/" << folder << " is not built: list it in src/CMakeLists.txt";
    }
}
