/*
 * Reads the declared libraries into a list whose order is the build order, then judges includes
 * and links against it. Paths are mapped to the library with the deepest matching folder, and
 * dependency names are resolved by searching the list, so names that are not in it count as
 * third-party targets. The include check combines build order with reachability, while the
 * host-only checks use link chains and header prefixes. Problems come back as readable messages,
 * and an empty result means the rule holds. Library references passed to the graph's queries must
 * be elements of that same graph, since they are compared and ranked by address.
 */
#include "layering/include_graph.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace nba::layering {

namespace {

// "kit/log.h" gives "kit". A name without a slash gives an empty folder, which no parsed library
// has, so such an include ends up without an owner and is not judged. The result is a view into
// the argument and lives no longer than it.
std::string_view FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

bool IsPlatform(const Library& library) {
    // The slash keeps a folder such as "platformer" from counting as platform.
    return library.folder.starts_with("platform/");
}

}  // namespace

IncludeGraph IncludeGraph::Parse(std::istream& text) {
    IncludeGraph graph;
    std::string line;
    while (std::getline(text, line)) {
        std::istringstream words(line);
        Library library;
        // Blank lines and lines with fewer than two words are skipped without an error.
        if (!(words >> library.name >> library.folder)) continue;
        for (std::string dep; words >> dep;) library.deps.push_back(dep);
        // The position in this list becomes the library's rank, so the order of the lines matters.
        graph.libraries_.push_back(std::move(library));
    }
    return graph;
}

// The pointer refers into the graph's own list and is valid as long as the graph is. If a name
// occurs twice, the first one is found.
const Library* IncludeGraph::Find(std::string_view name) const {
    for (const Library& library : libraries_)
        if (library.name == name) return &library;
    return nullptr;
}

const Library* IncludeGraph::OwnerOf(std::string_view path) const {
    const Library* owner = nullptr;
    for (const Library& library : libraries_) {
        const std::string_view folder = library.folder;
        // The character after the folder must be a slash, so "game" holds "game/sub" but not
        // "gameplay".
        const bool inside =
            path == folder ||
            (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
        // Both folders are prefixes of the same path, so the longer one is the deeper: "game/sub"
        // wins over "game" for a file in game/sub.
        if (inside && (!owner || folder.size() > owner->folder.size())) owner = &library;
    }
    return owner;
}

bool IncludeGraph::DependsOn(const Library& from, const Library& to) const {
    // Depth-first over the declared dependencies; the graph is small and has no cycles (each
    // library names only earlier ones), but a visited list keeps a broken file from looping.
    std::vector<const Library*> pending{&from}, seen;
    while (!pending.empty()) {
        const Library* at = pending.back();
        pending.pop_back();
        for (const std::string& name : at->deps) {
            const Library* dep = Find(name);
            // Third-party targets are not in the list and lead nowhere.
            if (!dep) continue;
            // Compared by address, so a copy of a library would never match. A library does not
            // count as depending on itself unless the declarations form a loop.
            if (dep == &to) return true;
            if (std::find(seen.begin(), seen.end(), dep) != seen.end()) continue;
            seen.push_back(dep);
            pending.push_back(dep);
        }
    }
    return false;
}

size_t IncludeGraph::RankOf(const Library& library) const {
    // Pointer arithmetic within the list; it is defined only for a reference to one of its
    // elements, never for a copy.
    return size_t(&library - libraries_.data());
}

std::vector<std::string> IncludeGraph::LinkChain(const Library& from, std::string_view name) const {
    // Breadth-first, so the chain reported is a shortest one; each name remembers who linked it.
    std::vector<std::pair<std::string, size_t>> reached{{from.name, 0}};  // name, index of parent
    for (size_t at = 0; at < reached.size(); ++at) {
        const Library* library = Find(reached[at].first);
        if (!library) continue;  // a third-party target: links nothing the graph knows
        for (const std::string& dep : library->deps) {
            const bool seen = std::any_of(reached.begin(), reached.end(),
                                          [&](const auto& r) { return r.first == dep; });
            // The starting name is in the list from the beginning, so asking for a library's chain
            // to itself gives an empty result.
            if (seen) continue;
            reached.emplace_back(dep, at);
            if (dep != name) continue;
            std::vector<std::string> chain;
            // Walks from the match back to the start. With kit linking platform_input and that
            // linking PkgConfig::SDL2, the entries are kit, platform_input (parent 0) and
            // PkgConfig::SDL2 (parent 1); the loop prepends the last two and stops at index 0, and
            // kit is added after it.
            for (size_t i = reached.size() - 1; i != 0; i = reached[i].second)
                chain.insert(chain.begin(), reached[i].first);
            chain.insert(chain.begin(), from.name);
            return chain;
        }
    }
    return {};
}

std::vector<Include> ScanIncludes(const std::string& file, std::istream& text, IncludeForm form) {
    // Anchored at the start of the line with only blanks allowed before the #, so an include
    // behind // does not match. Being static, the patterns are compiled once.
    static const std::regex kQuoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    static const std::regex kAngled(R"re(^\s*#\s*include\s*<([^>]+)>)re");
    const std::regex& pattern = form == IncludeForm::Quoted ? kQuoted : kAngled;
    std::vector<Include> found;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        std::smatch m;
        if (std::regex_search(line, m, pattern)) found.push_back({file, number, m[1].str()});
    }
    return found;
}

std::vector<std::string> CheckIncludes(const IncludeGraph& graph,
                                       const std::vector<Include>& includes) {
    std::vector<std::string> problems;
    for (const Include& inc : includes) {
        const Library* from = graph.OwnerOf(FolderOf(inc.file));
        const Library* to = graph.OwnerOf(FolderOf(inc.header));
        // Includes with no owner on either side, such as vendored headers, are not judged, and a
        // library may include its own files freely.
        if (!from || !to || from == to) continue;
        const std::string where = inc.file + ":" + std::to_string(inc.line) + ": " + from->name +
                                  " includes \"" + inc.header + "\" of " + to->name;
        // The tests run from the most specific message to the most general, and an include gets at
        // most one. Platform code including game code is reported as such even when the build
        // order would also forbid it.
        if (IsPlatform(*from) && !IsPlatform(*to)) {
            problems.push_back(where + ": the platform includes game code");
        } else if (graph.RankOf(*to) > graph.RankOf(*from)) {
            problems.push_back(where + ", which is built after it (an arrow upward)");
        } else if (!graph.DependsOn(*from, *to)) {
            problems.push_back(where + " without depending on it");
        }
    }
    return problems;
}

bool IsProgram(const Library& library) {
    // Matches "app" and folders below it, but not another folder that merely begins with those
    // letters.
    return library.folder == "app" || library.folder.starts_with("app/");
}

bool IsGameLibrary(const Library& library) {
    return !IsPlatform(library) && !IsProgram(library);
}

std::vector<std::string> CheckHostOnlyLinks(const IncludeGraph& graph, const HostOnly& hostOnly) {
    std::vector<std::string> problems;
    for (const Library& library : graph.libraries()) {
        if (!IsGameLibrary(library)) continue;
        // The nearest one only: what the window host links in turn says nothing new.
        std::vector<std::string> nearest;
        for (const std::string& name : hostOnly.links) {
            std::vector<std::string> chain = graph.LinkChain(library, name);
            // Only a strictly shorter chain replaces the one held, so on equal length the link
            // listed first in hostOnly is reported.
            if (!chain.empty() && (nearest.empty() || chain.size() < nearest.size()))
                nearest = std::move(chain);
        }
        if (nearest.empty()) continue;
        std::string path;
        for (const std::string& step : nearest) path += (path.empty() ? "" : " -> ") + step;
        // The chain starts with the library itself and ends with the host-only name it reaches.
        problems.push_back(library.name + " (src/" + library.folder + ") links " + nearest.back() +
                           ", which only the program and its hosts may link: " + path);
    }
    return problems;
}

std::vector<std::string> CheckHostOnlyHeaders(const IncludeGraph& graph,
                                              const std::vector<Include>& angled,
                                              const HostOnly& hostOnly) {
    const auto& links = hostOnly.links;
    std::vector<std::string> problems;
    for (const Include& inc : angled) {
        const Library* from = graph.OwnerOf(FolderOf(inc.file));
        // A library that is itself on the host-only list may include these headers, and files
        // outside any library are passed over.
        if (!from || IsProgram(*from) ||
            std::find(links.begin(), links.end(), from->name) != links.end())
            continue;
        for (const std::string& start : hostOnly.headers) {
            // Entries match by prefix: "SDL" covers both SDL.h and SDL_events.h.
            if (!inc.header.starts_with(start)) continue;
            problems.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + from->name +
                               " includes <" + inc.header +
                               ">, a header only the program and its hosts may include");
            // One message per include is enough, even if several prefixes match.
            break;
        }
    }
    return problems;
}

}  // namespace nba::layering
