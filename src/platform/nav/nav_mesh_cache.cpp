/*
 * Finds a mesh by a hash of its input, first in a short queue in memory, then in an optional
 * folder, and bakes only when both miss. A loaded or baked mesh joins the queue, and a baked one
 * is also written to the folder. A bad file leads to a new bake, and a failed write leaves the
 * mesh in memory. Queue, counters and folder are one process-wide state used without a lock, so
 * calls must not overlap.
 */
#include "platform/nav/nav_mesh_cache.h"

#include <cstring>
#include <deque>
#include <fstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh_builder.h"

namespace engine {

namespace {

// Raise when the baked output changes for the same input, so old files on disk are not reused.
constexpr uint32_t kFormatVersion = 2;
constexpr char kMagic[8] = {'N', 'B', 'A', 'N', 'A', 'V', 'M', 'S'};

// Entries run from oldest to newest. A hit does not move its entry, so eviction follows insertion
// and not last use.
struct CacheState {
    std::deque<std::pair<uint64_t, std::shared_ptr<const NavMeshData>>> entries;
    NavMeshCache::Stats stats;
    std::filesystem::path folder;
};

CacheState& State() {
    static CacheState state;
    return state;
}

// 64-bit FNV-1a. The multiplication relies on unsigned wraparound, and the result depends on the
// order in which data is added.
class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
    // Hashes the object's raw bytes, so it suits plain numbers; padding or pointers inside T would
    // make the key differ between runs.
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof(T));
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// Zero padding gives names of equal length: key 255 becomes navmesh-00000000000000ff.bin.
std::filesystem::path FileFor(const std::filesystem::path& folder, uint64_t key) {
    return folder / fmt::format("navmesh-{:016x}.bin", key);
}

// An empty tile is valid, from geometry with nothing walkable, and yields the hash's start value.
uint64_t Checksum(const std::vector<unsigned char>& bytes) {
    Fnv1a h;
    h.Add(bytes.data(), bytes.size());
    return h.value();
}

// File layout: magic, format version, key, polygon count, tile size, tile checksum, tile bytes.
// Detour trusts the counts inside a tile, so a tile whose bytes changed on disk is not loaded.
std::shared_ptr<const NavMeshData> ReadFile(const std::filesystem::path& path, uint64_t key,
                                            const NavMeshBuildSettings& settings) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    char magic[8];
    uint32_t version = 0, polygons = 0;
    uint64_t storedKey = 0, size = 0, checksum = 0;
    // The reads must match the order and widths in WriteFile. Once a read fails the later ones do
    // nothing, so one check of the stream after the last field is enough.
    in.read(magic, sizeof magic);
    in.read(reinterpret_cast<char*>(&version), sizeof version);
    in.read(reinterpret_cast<char*>(&storedKey), sizeof storedKey);
    in.read(reinterpret_cast<char*>(&polygons), sizeof polygons);
    in.read(reinterpret_cast<char*>(&size), sizeof size);
    in.read(reinterpret_cast<char*>(&checksum), sizeof checksum);
    constexpr uint64_t kMaxTile = 512ull << 20;
    // The stream is tested first, so magic is not compared when it was never filled. The size
    // limit of 512 MiB is applied before the size is used to allocate.
    if (!in || std::memcmp(magic, kMagic, sizeof magic) != 0 || version != kFormatVersion ||
        storedKey != key || size > kMaxTile) {
        Debug::LogWarningf("NavMesh cache: '{}' is not a mesh of this build; baking again.",
                           path.filename().string());
        return nullptr;
    }
    auto data = std::make_shared<NavMeshData>();
    data->key = key;
    // The file holds no settings. The matching key ties the caller's values to the mesh, apart
    // from the layer mask, which is not hashed.
    data->settings = settings;
    data->polygonCount = int(polygons);
    data->tile.resize(size_t(size));
    in.read(reinterpret_cast<char*>(data->tile.data()), std::streamsize(size));
    // The peek catches files with extra bytes after the tile, which the checksum alone would not
    // notice.
    if (!in || in.peek() != std::char_traits<char>::eof() || Checksum(data->tile) != checksum) {
        Debug::LogWarningf("NavMesh cache: '{}' is damaged; baking again.",
                           path.filename().string());
        return nullptr;
    }
    return data;
}

// Written next to its final name and renamed, so a reader never sees half a file.
void WriteFile(const std::filesystem::path& path, const NavMeshData& data) {
    // This error is not checked: if the folder is missing, opening the temporary file fails and is
    // reported below.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const uint32_t polygons = uint32_t(data.polygonCount);
        const uint64_t size = data.tile.size();
        const uint64_t checksum = Checksum(data.tile);
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char*>(&kFormatVersion), sizeof kFormatVersion);
        out.write(reinterpret_cast<const char*>(&data.key), sizeof data.key);
        out.write(reinterpret_cast<const char*>(&polygons), sizeof polygons);
        out.write(reinterpret_cast<const char*>(&size), sizeof size);
        out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
        out.write(reinterpret_cast<const char*>(data.tile.data()), std::streamsize(size));
        // Flushing first makes errors of buffered writes show up in the check that follows.
        out.flush();
        if (!out) {
            Debug::LogWarningf("NavMesh cache: cannot write '{}'; the mesh stays in memory only.",
                               temp.string());
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // Rename replaces an existing file, so a damaged one under the same name is overwritten by the
    // new bake.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Debug::LogWarningf("NavMesh cache: cannot store '{}': {}.", path.string(), ec.message());
        std::filesystem::remove(temp, ec);
    }
}

// Does not look for duplicates; GetOrBake calls it only after the lookup missed. A dropped mesh
// lives on while someone still holds its pointer.
void Remember(CacheState& state, uint64_t key, std::shared_ptr<const NavMeshData> data) {
    state.entries.emplace_back(key, std::move(data));
    while (state.entries.size() > NavMeshCache::kMemoryEntries) state.entries.pop_front();
}

}  // namespace

// Works on exact bytes: the same triangles in another order give another key, and so a separate
// bake.
uint64_t NavMeshCache::KeyOf(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    Fnv1a h;
    h.Add(kFormatVersion);
    // The layer mask only chose the geometry, which is hashed itself.
    for (float v : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize,
                    s.cellHeight, s.minRegionArea})
        h.Add(v);
    // The vertex count marks where vertex bytes end and index bytes begin, so the two arrays
    // cannot run into each other in the hash.
    h.Add(geometry.vertices().size());
    h.Add(geometry.vertices().data(), geometry.vertices().size() * sizeof(float));
    h.Add(geometry.indices().data(), geometry.indices().size() * sizeof(int));
    return h.value();
}

std::shared_ptr<const NavMeshData> NavMeshCache::GetOrBake(const NavMeshGeometry& geometry,
                                                           const NavMeshBuildSettings& settings) {
    // Nothing to bake: not worth a cache entry or a count.
    if (geometry.empty()) return NavMeshBuilder::Bake(geometry, settings);
    CacheState& state = State();
    const uint64_t key = KeyOf(geometry, settings);
    for (const auto& [k, data] : state.entries) {
        if (k == key) {
            ++state.stats.memoryHits;
            return data;
        }
    }
    if (!state.folder.empty()) {
        std::error_code ec;
        const auto path = FileFor(state.folder, key);
        // An error from exists counts as a miss, and so does a file that ReadFile turns down; both
        // go on to the bake.
        if (std::filesystem::exists(path, ec)) {
            if (auto data = ReadFile(path, key, settings)) {
                ++state.stats.diskHits;
                Remember(state, key, data);
                return data;
            }
        }
    }
    std::shared_ptr<NavMeshData> baked = NavMeshBuilder::Bake(geometry, settings);
    // Failures are not remembered, so the same bad input is tried and logged again on each call.
    if (!baked) return nullptr;
    ++state.stats.bakes;
    // Has to be set before WriteFile, which stores it in the header that ReadFile later compares.
    baked->key = key;
    if (!state.folder.empty()) WriteFile(FileFor(state.folder, key), *baked);
    Remember(state, key, baked);
    return baked;
}

NavMeshCache::Stats NavMeshCache::stats() {
    return State().stats;
}

// The disk folder stays set, so a forgotten mesh may come back from there without a bake.
void NavMeshCache::Clear() {
    State().entries.clear();
    State().stats = {};
}

// Applies from the next lookup that misses in memory; meshes already in memory are not written to
// the new folder.
void NavMeshCache::SetDiskFolder(std::filesystem::path folder) {
    State().folder = std::move(folder);
}
std::filesystem::path NavMeshCache::diskFolder() {
    return State().folder;
}

}  // namespace engine
