#pragma once
// The libraries of src/ as the build declares them, and the rule an #include must keep: the
// including library depends (directly or through others) on the included one, and no arrow runs
// from a library to one built after it.
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace nba::layering {

struct Library {
    std::string name;    // "platform_core"
    std::string folder;  // "platform/core", relative to src/
    std::vector<std::string> deps;
};

// Libraries in build order: a library may only depend on those before it.
class IncludeGraph {
public:
    // One library a line: "<name> <folder> <dep>...", in build order.
    static IncludeGraph Parse(std::istream& text);

    const std::vector<Library>& libraries() const { return libraries_; }
    // The library whose folder holds `path` (a file or folder relative to src/), the deepest
    // folder winning; nullptr when no library does.
    const Library* OwnerOf(std::string_view path) const;
    // Whether `from` depends on `to`, directly or through other libraries.
    bool DependsOn(const Library& from, const Library& to) const;
    // Place in build order.
    size_t RankOf(const Library& library) const;

private:
    const Library* Find(std::string_view name) const;
    std::vector<Library> libraries_;
};

struct Include {
    std::string file;  // relative to src/
    int line = 0;
    std::string header;  // as written between the quotes
};

// The quoted includes of one source file.
std::vector<Include> ScanIncludes(const std::string& file, std::istream& text);

// One message for each include that breaks the layering.
std::vector<std::string> CheckIncludes(const IncludeGraph& graph,
                                       const std::vector<Include>& includes);

}  // namespace nba::layering
