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
    // What it links: project libraries by name, third-party targets as the build names them
    // ("PkgConfig::SDL2").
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
    // How `from` comes to link `name` (a library or a third-party target): the chain of names
    // from `from` to it ("kit", "bridge", "platform_host"); empty when it does not.
    std::vector<std::string> LinkChain(const Library& from, std::string_view name) const;

private:
    const Library* Find(std::string_view name) const;
    std::vector<Library> libraries_;
};

struct Include {
    std::string file;  // relative to src/
    int line = 0;
    std::string header;  // as written between the quotes
};

enum class IncludeForm { Quoted, Angled };  // "platform/core/world.h" or <SDL.h>

// The includes of one source file written in `form`.
std::vector<Include> ScanIncludes(const std::string& file, std::istream& text,
                                  IncludeForm form = IncludeForm::Quoted);

// One message for each include that breaks the layering.
std::vector<std::string> CheckIncludes(const IncludeGraph& graph,
                                       const std::vector<Include>& includes);

// The program's mains: app, and app/android for the phone.
bool IsProgram(const Library& library);
// A game library: one outside platform/ and other than the program.
bool IsGameLibrary(const Library& library);

// What only the program and its hosts may use: a game library that did could not be built for
// the phone, or would open windows, draw or call the activity itself.
struct HostOnly {
    std::vector<std::string> links;    // libraries and third-party targets ("PkgConfig::SDL2")
    std::vector<std::string> headers;  // system headers by the start of their path ("SDL", "GL/")
};

// One message for each game library that links, directly or through others, one of the
// host-only links (the nearest, with the chain that leads to it).
std::vector<std::string> CheckHostOnlyLinks(const IncludeGraph& graph, const HostOnly& hostOnly);

// One message for each <...> include of a host-only header from a library that is neither the
// program nor host-only itself (a platform library the game links may not reach them either).
std::vector<std::string> CheckHostOnlyHeaders(const IncludeGraph& graph,
                                              const std::vector<Include>& angled,
                                              const HostOnly& hostOnly);

}  // namespace nba::layering
