// The layering of src/: every include follows a declared dependency, and none runs upward.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "layering/include_graph.h"

namespace fs = std::filesystem;
using nba::layering::CheckIncludes;
using nba::layering::Include;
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
}

TEST(Layering, TheBuiltTreeKeepsItsLayers) {
    const IncludeGraph graph = BuiltGraph();
    ASSERT_FALSE(graph.libraries().empty());
    std::vector<Include> includes;
    const fs::path src = NBA_SOURCE_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream text(entry.path());
        const auto found = ScanIncludes(fs::relative(entry.path(), src).generic_string(), text);
        includes.insert(includes.end(), found.begin(), found.end());
    }
    ASSERT_GT(includes.size(), 100u);  // the scan found the tree
    const auto problems = CheckIncludes(graph, includes);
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
