/*
 * Turns triangles and settings into one Detour tile: checked input becomes a voxel heightfield,
 * then a compact one split into regions, then contours, polygons with a detail mesh, and last the
 * serialized tile. Each stage works on the output of earlier ones, and a failed stage ends the
 * bake with nullptr. The rcConfig made at the start carries the sizes in cells through the stages,
 * while the tile gets the agent sizes in world units. Recast objects sit in unique_ptr aliases, so
 * an early return frees them.
 */
#include "platform/nav/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh_flags.h"

namespace engine {

namespace {

// Recast reports its own failures through the context; they go to the engine log.
class LogContext : public rcContext {
public:
    LogContext() : rcContext(true) {}

protected:
    // The length is clamped at zero because a negative int would become a huge size_t. Messages of
    // other categories, such as progress, are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            Debug::LogErrorf("NavMesh bake: {}", std::string_view(msg, size_t(std::max(0, len))));
        else if (category == RC_LOG_WARNING)
            Debug::LogWarningf("NavMesh bake: {}", std::string_view(msg, size_t(std::max(0, len))));
    }
};

// The free function is part of the deleter's type, so each alias releases its object with the
// matching Recast call and stores no extra pointer.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Fixed parts of the configuration, as in most shipped games.
constexpr float kMaxEdgeLength = 12.0f;  // metres
// Already in cells, so unlike the two metre values around it this one is passed on undivided.
constexpr float kMaxSimplificationError = 1.3f;
constexpr float kMergeRegionArea = 20.0f;  // square metres
// Recast takes the detail sample distance and error in world units, so these cell counts are
// multiplied by the cell sizes rather than divided.
constexpr int kDetailSampleCells = 6;
constexpr float kDetailSampleMaxErrorCells = 1.0f;

// Rounds against the agent: height and radius go up, climb goes down, so the mesh does not promise
// more room or reach than the settings allow. A radius of 0.5 at cell size 0.2 is 2.5 cells and
// becomes 3.
rcConfig MakeConfig(const NavMeshBuildSettings& s, const NavMeshGeometry& g) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast requires a walkable height of at least 3 cells, which a coarse cell height could
    // undercut: 2.0 / 1.0 gives 2 and is raised to 3.
    cfg.walkableHeight = std::max(3, int(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    // Areas are divided by the area of one cell: 2 square metres at cell size 0.5 are 2 / 0.25 = 8
    // cells.
    cfg.minRegionArea = int(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = int(kMergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * kDetailSampleCells;
    cfg.detailSampleMaxError = cfg.ch * kDetailSampleMaxErrorCells;
    // Reads the first vertex unconditionally, so the geometry must not be empty; Bake returns
    // before this in that case. Vertices that no triangle uses still widen the bounds.
    rcCalcBounds(g.vertices().data(), g.vertexCount(), cfg.bmin, cfg.bmax);
    // Room above the highest surface, so that a flat floor still has a height to stand in.
    cfg.bmax[1] += s.agentHeight;
    return cfg;
}

// Cells along x and z, counted before Recast turns them into ints (a map far too wide for one
// tile would overflow them).
bool GridFits(const rcConfig& cfg) {
    // The added 0.5 mirrors the rounding in rcCalcGridSize. At cell size 0.2 the limit of 4096
    // cells allows about 819 metres per side.
    const float side = float(NavMeshBuilder::kMaxGridSide);
    return (cfg.bmax[0] - cfg.bmin[0]) / cfg.cs + 0.5f <= side &&
           (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs + 0.5f <= side;
}

// Voxelizes the walkable triangles and filters what an agent cannot stand on.
Heightfield Rasterize(rcContext& ctx, const rcConfig& cfg, const NavMeshGeometry& g) {
    // The grid dimensions come from cfg.width and cfg.height, which stay zero until rcCalcGridSize
    // has run.
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return nullptr;
    // rcMarkWalkableTriangles only writes to triangles within the slope limit, so the others must
    // start out as null area. They are still rasterized and act as obstacles.
    std::vector<unsigned char> areas(size_t(g.triangleCount()), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices().data(), g.vertexCount(),
                            g.indices().data(), g.triangleCount(), areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices().data(), g.vertexCount(), g.indices().data(),
                              areas.data(), g.triangleCount(), *solid, cfg.walkableClimb))
        return nullptr;
    // This filter can turn spans walkable again, while the two after it only take walkability
    // away. Run later, it could bring back ledges or low spaces they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    return solid;
}

CompactHeightfield BuildRegions(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid) {
    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf))
        return nullptr;
    // Erosion comes before the distance field and the regions because both are computed from the
    // area that is left. It provides the agent's distance to walls, which lets queries treat the
    // agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    // The border size is 0 because a single tile has no neighbours to line up with.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
    return chf;
}

// The params only point into the two meshes, so both must stay alive until dtCreateNavMeshData
// returns. An empty vector means failure.
std::vector<unsigned char> CreateTile(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                                      const NavMeshBuildSettings& s, const rcConfig& cfg) {
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    // These three are in world units, whereas the polygon vertices stay in cells and are scaled
    // through bmin, cs and ch.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    // Detour allocated the buffer, so it has to go back through dtFree once its bytes are in the
    // vector.
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

}  // namespace

std::shared_ptr<NavMeshData> NavMeshBuilder::Bake(const NavMeshGeometry& geometry,
                                                  const NavMeshBuildSettings& settings) {
    if (std::string fault = settings.Validate(); !fault.empty()) {
        Debug::LogErrorf("NavMesh bake: invalid settings: {}.", fault);
        return nullptr;
    }
    if (std::string fault = geometry.Validate(); !fault.empty()) {
        Debug::LogErrorf("NavMesh bake: invalid geometry: {}.", fault);
        return nullptr;
    }
    // Made early because two valid outcomes return it with no tile: geometry without triangles,
    // and geometry on which nothing is walkable.
    auto result = std::make_shared<NavMeshData>();
    result->settings = settings;
    if (geometry.empty()) return result;

    rcConfig cfg = MakeConfig(settings, geometry);
    if (!GridFits(cfg)) {
        Debug::LogErrorf(
            "NavMesh bake: the geometry spans {:.0f} x {:.0f} m, more than {} cells of {} m per "
            "side; "
            "use a larger cell size.",
            cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2], kMaxGridSide, cfg.cs);
        return nullptr;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    LogContext ctx;
    Heightfield solid = Rasterize(ctx, cfg, geometry);
    if (!solid) return nullptr;
    CompactHeightfield chf = BuildRegions(ctx, cfg, *solid);
    // The compact heightfield has its own spans, so the voxel grid can be released before the
    // later stages allocate theirs.
    solid.reset();
    if (!chf) return nullptr;

    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return nullptr;
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return nullptr;
    // Must come before CreateTile: Detour refuses a tile without polygons, and that would be
    // reported as an error.
    if (pmesh->npolys == 0) return result;

    // Recast leaves the flags for the caller to fill. The query filter includes polygons by
    // kNavPolyWalkable, so a polygon left at 0 would not be found by any filtered query.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavPolyWalkable : 0;
    // Detour keeps vertex indices in 16 bits and refuses 0xffff vertices or more; checking here
    // gives a message that names the remedy.
    if (pmesh->nverts >= 0xffff) {
        Debug::LogErrorf(
            "NavMesh bake: {} vertices are more than one tile can hold; use a larger "
            "cell size.",
            pmesh->nverts);
        return nullptr;
    }
    result->tile = CreateTile(*pmesh, *dmesh, settings, cfg);
    if (result->tile.empty()) {
        Debug::LogError("NavMesh bake: Detour could not create the tile data.");
        return nullptr;
    }
    result->polygonCount = pmesh->npolys;
    return result;
}

}  // namespace engine
