/*
 * Turns triangle meshes into a tiled Detour navigation mesh. Build checks the settings, merges the
 * sources into one world-space Geometry, settles the bounds and derives a single rcConfig from
 * them. From the tile count it decides how to split Detour's reference bits, then runs TileBuilder
 * over the tiles the geometry can reach and adds the non-empty results to the mesh. Tile
 * placement, the mesh origin and the occupied range all start from the same minimum corner, so
 * they have to change together. A failure at any stage is logged and ends the whole build with
 * null.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/nav/NavMeshData.h"

namespace engine {
namespace {

// Detour names a polygon with 22 bits (32-bit references) split between the tile and the polygon in it.
constexpr int kReferenceBits = 22;
// Leaves at least 22 - 14 = 8 bits for polygons, so even the largest grid of 16384 tiles can hold
// 256 polygons in a tile.
constexpr int kMaxTileBits = 14;
// Detour's default query filter passes over polygons whose flags are zero, so a walkable polygon
// needs at least one bit set.
constexpr unsigned short kWalkableFlag = 1;

/// Recast's messages, into the engine log.
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) {}

protected:
    // The text is cut by the given length, with a negative one taken as 0, because a string_view
    // needs an explicit size here. Progress messages match neither branch and are dropped.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        const std::string_view text(message, static_cast<size_t>(std::max(length, 0)));
        if (category == RC_LOG_ERROR) {
            Log::Error("navigation build: {}", text);
        } else if (category == RC_LOG_WARNING) {
            Log::Warning("navigation build: {}", text);
        }
    }
};

/// Every source's triangles in world space.
struct Geometry {
    // Flat x, y, z triples, the layout Recast reads; triangles holds three vertex numbers per
    // triangle into it.
    std::vector<float> vertices;
    std::vector<int> triangles;
    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

// Checks each source before appending it, so the merged indices are known to be in range when
// Recast reads them unchecked. One bad source rejects the whole set; no sources give an empty
// Geometry, which is not an error here.
std::optional<Geometry> Gather(std::span<const NavMeshBuildSource> sources) {
    Geometry geometry;
    for (size_t s = 0; s < sources.size(); ++s) {
        const NavMeshBuildSource& source = sources[s];
        if (source.indices.size() % 3 != 0) {
            Log::Error("navigation source {} has {} indices, not three per triangle", s, source.indices.size());
            return std::nullopt;
        }
        const auto outside = std::find_if(source.indices.begin(), source.indices.end(),
                                          [&](uint32_t index) { return index >= source.vertices.size(); });
        if (outside != source.indices.end()) {
            Log::Error("navigation source {} names vertex {} of {}", s, *outside, source.vertices.size());
            return std::nullopt;
        }
        // Indices are local to their source, so they shift by the vertices already gathered: after
        // a first source of 4 vertices, index 2 of the second becomes 6. The count must be taken
        // before this source's vertices are appended.
        const int base = geometry.VertexCount();
        for (glm::vec3 vertex : source.vertices) {
            const glm::vec3 world(source.localToWorld * glm::vec4(vertex, 1));
            geometry.vertices.insert(geometry.vertices.end(), {world.x, world.y, world.z});
        }
        for (uint32_t index : source.indices) geometry.triangles.push_back(base + static_cast<int>(index));
    }
    return geometry;
}

// A single zero or negative component makes the whole box count as not given, so a flat box falls
// back to the geometry's bounds.
bool HasBounds(const NavMeshBuildSettings& settings) {
    return glm::all(glm::greaterThan(settings.boundsSize, glm::vec3(0)));
}

bool Validate(const NavMeshBuildSettings& settings) {
    // Each test is written so that NaN fails it. Cell size must be above 0 because TileConfig
    // divides by it, while a cell height of 0 passes as the request for the default.
    const bool valid = settings.cellSize > 0 && settings.cellHeight >= 0 && settings.agentHeight > 0 &&
                       settings.agentRadius >= 0 && settings.agentClimb >= 0 && settings.agentMaxSlope >= 0 &&
                       settings.agentMaxSlope < 90 && settings.minRegionArea >= 0 && settings.tileSize >= 0;
    if (!valid) {
        Log::Error("navigation build settings out of range (cell size {}, cell height {}, agent radius {}, height {}, "
                   "climb {}, slope {}, tile size {})",
                   settings.cellSize, settings.cellHeight, settings.agentRadius, settings.agentHeight,
                   settings.agentClimb, settings.agentMaxSlope, settings.tileSize);
    }
    return valid;
}

/// The Recast configuration shared by every tile; each tile sets its own bounds.
rcConfig TileConfig(const NavMeshBuildSettings& settings, const float* boundsMin, const float* boundsMax) {
    rcConfig config{};
    config.cs = settings.cellSize;
    // This must be settled before the agent's height and climb are converted, since both are
    // counted in these steps.
    config.ch = settings.cellHeight > 0 ? settings.cellHeight : settings.cellSize / 2;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // Rounding goes against the agent: height and radius up, climb down. With the default settings
    // the step is 1/12, so height 2 becomes 24 steps, climb 0.4 is 4.8 steps and becomes 4, and
    // radius 0.5 becomes 3 cells.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12 / config.cs);
    config.maxSimplificationError = 1.3f;
    // World area becomes a count of cells: 2 square units at a cell size of 0.5 is 2 / 0.25 = 8
    // cells.
    config.minRegionArea = static_cast<int>(settings.minRegionArea / (config.cs * config.cs));
    config.mergeRegionArea = 400;
    // Detour refuses tile data with more vertices per polygon than this constant, so Recast must
    // not produce larger ones.
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.detailSampleDist = config.cs * 6;
    config.detailSampleMaxError = config.ch;
    // Extra cells around a tile let erosion and region building see the neighbouring geometry, so
    // that surfaces continue across tile edges. The margin has to exceed the agent radius, as
    // erosion eats that far inwards; radius 3 gives a border of 6.
    config.borderSize = config.walkableRadius + 3;
    int gridWidth = 0;
    int gridHeight = 0;
    rcCalcGridSize(boundsMin, boundsMax, config.cs, &gridWidth, &gridHeight);
    // Without a given size the longer side of the grid is used, so 30 by 50 cells give a tile side
    // of 50. The minimum of 1 keeps the tile width above zero, since tile counts are found by
    // dividing by it.
    config.tileSize = settings.tileSize > 0 ? settings.tileSize : std::max({gridWidth, gridHeight, 1});
    // The voxel field covers the tile plus a border on both sides: a tile of 64 with border 6
    // needs 76 cells. Tiles are square, so height follows width.
    config.width = config.tileSize + 2 * config.borderSize;
    config.height = config.width;
    rcVcopy(config.bmin, boundsMin);
    rcVcopy(config.bmax, boundsMax);
    return config;
}

// The deleter is a plain function pointer, so it has to be passed along with each allocation; it
// frees the intermediate results on the early returns too.
template <class T>
using RecastPtr = std::unique_ptr<T, void (*)(T*)>;

/// Detour data for one tile, owned by the caller (dtFree); null data when the tile has no walkable surface.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
};

// Runs the Recast stages for one tile at a time. Settings, configuration and geometry are held by
// reference and must outlive the builder; the triangle area buffer is reused between tiles.
class TileBuilder {
public:
    TileBuilder(const NavMeshBuildSettings& settings, const rcConfig& config, const Geometry& geometry, int maxPolygons)
        : settings_(settings), base_(config), geometry_(geometry), maxPolygons_(maxPolygons),
          areas_(static_cast<size_t>(geometry.TriangleCount())) {}

    // The result has three cases: nullopt is a failure that ends the build, null data is a tile
    // with nothing to walk on, and other data is a buffer the caller must hand to Detour or free.
    std::optional<TileData> Build(int tileX, int tileZ) {
        rcConfig config = base_;
        const float tileWidth = static_cast<float>(config.tileSize) * config.cs;
        const float border = static_cast<float>(config.borderSize) * config.cs;
        // Both edges are measured from the shared minimum corner and widened by the border. With
        // tile width 10 and border 1, tile 2 covers 19 to 31. The height range is left as it is,
        // the same for all tiles.
        config.bmin[0] = base_.bmin[0] + static_cast<float>(tileX) * tileWidth - border;
        config.bmin[2] = base_.bmin[2] + static_cast<float>(tileZ) * tileWidth - border;
        config.bmax[0] = base_.bmin[0] + static_cast<float>(tileX + 1) * tileWidth + border;
        config.bmax[2] = base_.bmin[2] + static_cast<float>(tileZ + 1) * tileWidth + border;

        RecastPtr<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
        if (!solid || !rcCreateHeightfield(&log_, *solid, config.width, config.height, config.bmin, config.bmax,
                                           config.cs, config.ch)) {
            return Fail("the voxel field");
        }
        // Marking only sets entries for triangles that are flat enough and leaves the others
        // untouched, so the buffer starts from zero. It must be filled before rasterising, which
        // copies each triangle's area into its voxels.
        std::fill(areas_.begin(), areas_.end(), 0);
        rcMarkWalkableTriangles(&log_, config.walkableSlopeAngle, geometry_.vertices.data(), geometry_.VertexCount(),
                                geometry_.triangles.data(), geometry_.TriangleCount(), areas_.data());
        if (!rcRasterizeTriangles(&log_, geometry_.vertices.data(), geometry_.VertexCount(),
                                  geometry_.triangles.data(), areas_.data(), geometry_.TriangleCount(), *solid,
                                  config.walkableClimb)) {
            return Fail("rasterising");
        }
        // Low obstacles come first because this filter makes spans walkable again; run later, it
        // could undo what the ledge and headroom filters remove.
        rcFilterLowHangingWalkableObstacles(&log_, config.walkableClimb, *solid);
        rcFilterLedgeSpans(&log_, config.walkableHeight, config.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&log_, config.walkableHeight, *solid);

        RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        // The order matters and the short-circuit keeps it: erosion shrinks the walkable area by
        // the agent radius before distances are measured, and the regions are grown from that
        // distance field.
        if (!compact ||
            !rcBuildCompactHeightfield(&log_, config.walkableHeight, config.walkableClimb, *solid, *compact) ||
            !rcErodeWalkableArea(&log_, config.walkableRadius, *compact) || !rcBuildDistanceField(&log_, *compact) ||
            !rcBuildRegions(&log_, *compact, config.borderSize, config.minRegionArea, config.mergeRegionArea)) {
            return Fail("the regions");
        }
        RecastPtr<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
        if (!contours || !rcBuildContours(&log_, *compact, config.maxSimplificationError, config.maxEdgeLen,
                                          *contours)) {
            return Fail("the contours");
        }
        // No contours means no walkable surface, which is a normal outcome for a tile and so is
        // returned as empty data rather than as a failure.
        if (contours->nconts == 0) return TileData{};
        RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
        RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
        if (!polygons || !detail || !rcBuildPolyMesh(&log_, *contours, config.maxVertsPerPoly, *polygons) ||
            !rcBuildPolyMeshDetail(&log_, *polygons, *compact, config.detailSampleDist, config.detailSampleMaxError,
                                   *detail)) {
            return Fail("the polygons");
        }
        if (polygons->npolys == 0) return TileData{};
        // A polygon number past this limit would not fit the bits left for it in a reference.
        // Smaller tiles hold fewer polygons each, though more tiles also take bits away from the
        // polygons.
        if (polygons->npolys > maxPolygons_) {
            Log::Error("navigation tile {},{} has {} polygons, more than {}; use smaller tiles", tileX, tileZ,
                       polygons->npolys, maxPolygons_);
            return std::nullopt;
        }
        for (int i = 0; i < polygons->npolys; ++i) {
            if (polygons->areas[i] == RC_WALKABLE_AREA) polygons->flags[i] = kWalkableFlag;
        }
        return Pack(*polygons, *detail, tileX, tileZ);
    }

private:
    std::optional<TileData> Fail(std::string_view stage) {
        Log::Error("navigation build failed at {}", stage);
        return std::nullopt;
    }

    // Hands Detour the finished meshes. dtCreateNavMeshData copies them into one new buffer, so
    // the Recast objects may be freed once Build returns.
    std::optional<TileData> Pack(const rcPolyMesh& polygons, const rcPolyMeshDetail& detail, int tileX, int tileZ) {
        dtNavMeshCreateParams params{};
        params.verts = polygons.verts;
        params.vertCount = polygons.nverts;
        params.polys = polygons.polys;
        params.polyAreas = polygons.areas;
        params.polyFlags = polygons.flags;
        params.polyCount = polygons.npolys;
        params.nvp = polygons.nvp;
        params.detailMeshes = detail.meshes;
        params.detailVerts = detail.verts;
        params.detailVertsCount = detail.nverts;
        params.detailTris = detail.tris;
        params.detailTriCount = detail.ntris;
        // These three are world units, unlike the voxel counts of the same names in rcConfig.
        params.walkableHeight = settings_.agentHeight;
        params.walkableRadius = settings_.agentRadius;
        params.walkableClimb = settings_.agentClimb;
        params.tileX = tileX;
        // Detour calls the second axis of its tile grid y, but it runs along world z.
        params.tileY = tileZ;
        // The polygon mesh's box is the tile without its border, since Recast trims the border off
        // when it builds contours. The tile bounds used for rasterising would be too wide here.
        rcVcopy(params.bmin, polygons.bmin);
        rcVcopy(params.bmax, polygons.bmax);
        params.cs = base_.cs;
        params.ch = base_.ch;
        params.buildBvTree = true;
        TileData tile;
        if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) return Fail("packing a tile");
        return tile;
    }

    const NavMeshBuildSettings& settings_;
    const rcConfig& base_;
    const Geometry& geometry_;
    int maxPolygons_;
    std::vector<unsigned char> areas_;
    RecastLog log_;
};

void BoundsOf(const NavMeshBuildSettings& settings, const Geometry& geometry, float* boundsMin, float* boundsMax) {
    if (!HasBounds(settings)) {
        // Reads the first vertex unconditionally, so geometry must not be empty; Build has already
        // refused the case of neither triangles nor bounds.
        rcCalcBounds(geometry.vertices.data(), geometry.VertexCount(), boundsMin, boundsMax);
        return;
    }
    const glm::vec3 low = settings.boundsCenter - settings.boundsSize * 0.5f;
    const glm::vec3 high = settings.boundsCenter + settings.boundsSize * 0.5f;
    for (int i = 0; i < 3; ++i) {
        boundsMin[i] = low[i];
        boundsMax[i] = high[i];
    }
    if (geometry.triangles.empty()) return;
    // Voxel columns hold a limited number of height steps, so tall bounds keep only the heights the geometry
    // spans (and an agent's height above it); a surface high above the centre would otherwise be flattened
    // against the top step.
    float geometryMin[3];
    float geometryMax[3];
    rcCalcBounds(geometry.vertices.data(), geometry.VertexCount(), geometryMin, geometryMax);
    const float bottom = std::max(boundsMin[1], geometryMin[1]);
    const float top = std::min(boundsMax[1], geometryMax[1] + settings.agentHeight);
    // With a box from -50 to 50, geometry from 2 to 5 and agent height 2, the heights shrink to 2
    // to 7. If the geometry lies wholly above or below the box the limits cross, and the box keeps
    // its own heights.
    if (bottom <= top) {
        boundsMin[1] = bottom;
        boundsMax[1] = top;
    }
}

/// The range of tiles the geometry reaches (with each tile's border); empty (min above max) without geometry.
struct GeometryTiles {
    int minX = 0;
    int maxX = -1;
    int minZ = 0;
    int maxZ = -1;
};

// Large bounds around small geometry (a whole level's box around a few floors) would otherwise build
// thousands of tiles that can hold nothing.
GeometryTiles OccupiedTiles(const Geometry& geometry, const rcConfig& config, int tilesX, int tilesZ) {
    if (geometry.triangles.empty()) return {};
    float low[3];
    float high[3];
    rcCalcBounds(geometry.vertices.data(), geometry.VertexCount(), low, high);
    const float tileWidth = static_cast<float>(config.tileSize) * config.cs;
    const float border = static_cast<float>(config.borderSize) * config.cs;
    // Widening by the border counts tiles whose margin alone touches geometry: at tile width 10
    // and border 1, geometry from 12 to 19 gives tiles 1 to 2. Clamping keeps the range inside the
    // grid when geometry extends past the bounds.
    const auto tileAt = [&](float coordinate, float origin, int tiles) {
        return std::clamp(static_cast<int>(std::floor((coordinate - origin) / tileWidth)), 0, tiles - 1);
    };
    return {tileAt(low[0] - border, config.bmin[0], tilesX), tileAt(high[0] + border, config.bmin[0], tilesX),
            tileAt(low[2] - border, config.bmin[2], tilesZ),
            tileAt(high[2] + border, config.bmin[2], tilesZ)};
}

}  // namespace

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshBuildSettings& settings,
                                                   std::span<const NavMeshBuildSource> sources) {
    if (!Validate(settings)) return nullptr;
    const std::optional<Geometry> geometry = Gather(sources);
    if (!geometry) return nullptr;
    if (geometry->triangles.empty() && !HasBounds(settings)) {
        Log::Error("navigation build has no triangles and no bounds");
        return nullptr;
    }
    float boundsMin[3];
    float boundsMax[3];
    BoundsOf(settings, *geometry, boundsMin, boundsMax);
    const rcConfig config = TileConfig(settings, boundsMin, boundsMax);

    const float tileWidth = static_cast<float>(config.tileSize) * config.cs;
    // Rounded up so a partly covered tile counts: 25 units at tile width 10 need 3. A zero extent
    // still gets one tile.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((boundsMax[0] - boundsMin[0]) / tileWidth)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((boundsMax[2] - boundsMin[2]) / tileWidth)));
    // Bits needed for the highest tile number: 12 tiles number up to 11 and take 4 bits, leaving
    // 18 for polygons. A single tile takes none and leaves all 22.
    const int tileBits = std::bit_width(static_cast<unsigned>(tilesX * tilesZ - 1));
    if (tileBits > kMaxTileBits) {
        Log::Error("navigation build needs {} tiles of {} voxels; use larger tiles", tilesX * tilesZ, config.tileSize);
        return nullptr;
    }
    const int polygonBits = kReferenceBits - tileBits;

    dtNavMeshParams meshParams{};
    rcVcopy(meshParams.orig, boundsMin);
    meshParams.tileWidth = tileWidth;
    meshParams.tileHeight = tileWidth;
    // Rounded up to a power of two, so 12 tiles reserve 16 slots. Detour derives its own bit split
    // from these two limits and rejects the mesh if too few bits remain for its salt.
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polygonBits;
    DetourPtr<dtNavMesh> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&meshParams))) {
        Log::Error("navigation mesh of {} tiles could not be made", tilesX * tilesZ);
        return nullptr;
    }

    TileBuilder builder(settings, config, *geometry, meshParams.maxPolys);
    const GeometryTiles occupied = OccupiedTiles(*geometry, config, tilesX, tilesZ);
    // Both ends are inclusive, so the empty range of 0 to -1 runs no iteration and leaves a valid
    // mesh without tiles.
    for (int z = occupied.minZ; z <= occupied.maxZ; ++z) {
        for (int x = occupied.minX; x <= occupied.maxX; ++x) {
            const std::optional<TileData> tile = builder.Build(x, z);
            if (!tile) return nullptr;
            if (tile->data == nullptr) continue;
            // With this flag the mesh owns the buffer once the call succeeds. On failure ownership
            // stays here, hence the dtFree below.
            if (dtStatusFailed(mesh->addTile(tile->data, tile->size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(tile->data);
                Log::Error("navigation tile {},{} could not be added", x, z);
                return nullptr;
            }
        }
    }
    return std::make_shared<NavMeshData>(std::move(mesh), settings, glm::vec3(boundsMin[0], boundsMin[1], boundsMin[2]),
                                         glm::vec3(boundsMax[0], boundsMax[1], boundsMax[2]));
}

}  // namespace engine
