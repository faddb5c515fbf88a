/*
 * Bakes world-space triangles into a single-tile Detour mesh and answers closest-point queries on
 * it. Bake first repairs the settings through Checked, then runs Recast's stages in a fixed order,
 * from height field to detail mesh, with later stages building on earlier results, and finally
 * hands the polygons to Detour. Area indices travel one higher through Recast, then return to
 * plain indices with one flag bit each, which is what the areaMask of SamplePosition is matched
 * against. A stage that fails ends the bake with a warning and a null result.
 */
#include "platform/navigation/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/Log.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace Engine {

namespace {

// More cells than this would take hundreds of megabytes to voxelise: the cell grows instead.
constexpr double kMaxCells = 1024.0 * 1024.0;
// Recast keeps clearances in 8 bits of cells: the agent must be at most this many cells tall.
constexpr float kMaxHeightCells = 200.0f;
constexpr int kMaxQueryNodes = 2048;

// Owns one Recast object and frees it on scope exit, so the early returns in Bake leak nothing. p
// is null when the allocation failed: test it before using * or ->.
template <typename T, void (*Free)(T*)>
struct Freed {
  T* p;
  explicit Freed(T* q) : p(q) {}
  ~Freed() { Free(p); }
  Freed(const Freed&) = delete;
  Freed& operator=(const Freed&) = delete;
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
};

bool Positive(float v) { return std::isfinite(v) && v > 0; }

void Replace(float& value, float fallback, bool bad, const std::string& who, const char* what) {
  if (!bad) return;
  Log::Warning(who + ": the navigation " + what + " " + std::to_string(value) + " is not usable; baking with " +
               std::to_string(fallback));
  value = fallback;
}

}  // namespace

NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// The radius is repaired before the cell size because the cell size falls back to a third of it: a
// NaN radius becomes 0.5, and a negative cell size then becomes about 0.167.
NavMeshBuildSettings NavMeshData::Checked(NavMeshBuildSettings s, const std::string& who) {
  const NavMeshBuildSettings d;
  Replace(s.agentRadius, d.agentRadius, !Positive(s.agentRadius), who, "agent radius");
  Replace(s.agentHeight, d.agentHeight, !Positive(s.agentHeight), who, "agent height");
  Replace(s.agentClimb, d.agentClimb, !std::isfinite(s.agentClimb) || s.agentClimb < 0, who, "agent climb");
  Replace(s.agentSlope, d.agentSlope, !Positive(s.agentSlope) || s.agentSlope >= 90, who, "agent slope");
  Replace(s.cellSize, s.agentRadius / 3, !std::isfinite(s.cellSize) || s.cellSize < 0, who, "cell size");
  // Zero is a valid request for the derived size, so it is filled in without a warning.
  if (s.cellSize == 0) s.cellSize = s.agentRadius / 3;
  return s;
}

std::unique_ptr<NavMeshData> NavMeshData::Bake(const NavMeshGeometry& geometry, NavMeshBuildSettings settings,
                                               const std::string& who) {
  settings = Checked(settings, who);
  // A separate copy, because the slope test below overwrites entries. Area 0 is stored as 1 and
  // area 2 as 3, while kNotWalkable becomes 0.
  std::vector<unsigned char> areas(geometry.areas().size());
  bool anyWalkable = false;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const int a = geometry.areas()[i];
    // Recast keeps 0 for "nothing"; walkable areas are stored one up.
    areas[i] = a == NavMeshGeometry::kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(a + 1);
    anyWalkable = anyWalkable || areas[i] != RC_NULL_AREA;
  }
  // This also covers empty geometry, which must not reach rcCalcBounds: that reads the first
  // vertex unconditionally.
  if (!anyWalkable) {
    Log::Warning(who + ": the scene has no walkable geometry; no navigation mesh is built and agents cannot move");
    return nullptr;
  }

  rcContext ctx(false);
  const float* verts = geometry.vertices().data();
  const int nverts = geometry.vertexCount();
  const int ntris = geometry.triangleCount();
  rcConfig cfg{};
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  const double extentX = cfg.bmax[0] - cfg.bmin[0], extentZ = cfg.bmax[2] - cfg.bmin[2];
  // The cell count falls with the square of the cell size, hence the square root. A 1000 by 1000
  // area with 0.25 cells needs 4001 x 4001, about 16 million; the size grows by 3.91 x 1.01 to
  // about 0.987, which gives about 1.03 million, under the limit.
  const double cells = (extentX / settings.cellSize + 1) * (extentZ / settings.cellSize + 1);
  if (cells > kMaxCells) {
    const float coarser = static_cast<float>(settings.cellSize * std::sqrt(cells / kMaxCells) * 1.01);
    Log::Warning(who + ": the navigation cell size " + std::to_string(settings.cellSize) +
                 " is too fine for a scene this size; baking with " + std::to_string(coarser));
    settings.cellSize = coarser;
  }
  cfg.cs = settings.cellSize;
  cfg.ch = std::max(settings.cellSize / 2, settings.agentHeight / kMaxHeightCells);
  cfg.walkableSlopeAngle = settings.agentSlope;
  // Height and radius round up so that the clearance is never less than the agent needs; climb
  // rounds down so that no step exceeds its reach. With cs 0.3 and ch 0.15, a height of 2 gives 14
  // cells, a climb of 0.4 gives 2 and a radius of 0.5 gives 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells, not square metres, so a finer cell size keeps smaller
  // islands: 64 cells of 0.3 cover 5.76 square metres.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  auto fail = [&](const char* step) {
    Log::Warning(who + ": baking the navigation mesh failed (" + step + "); agents cannot move");
    return nullptr;
  };
  // Triangles steeper than the slope limit, or facing down, lose their area here. They are still
  // rasterised, so they go on blocking the space they fill.
  rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, geometry.triangles().data(), ntris,
                             areas.data());
  Freed<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid.p || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("height field");
  if (!rcRasterizeTriangles(&ctx, verts, nverts, geometry.triangles().data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb))
    return fail("rasterisation");
  // The first filter can make spans walkable and the next two only take that away, so it has to
  // run before them.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Freed<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compact height field");
  // Shrinks the walkable area by the agent's radius, so that a path for the agent's centre keeps
  // its body clear of walls and edges. Regions must be built from the shrunken area.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion");
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
  Freed<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours.p || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("contours");
  Freed<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
  if (!poly.p || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return fail("polygons");
  Freed<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail.p || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return fail("detail mesh");
  // Recast can succeed and still leave nothing, for example when erosion removes every narrow
  // surface. dtCreateNavMeshData refuses an empty mesh, so this case gets its own message first.
  if (poly->npolys == 0) {
    Log::Warning(who + ": no walkable surface is large enough for the agent; no navigation mesh is built and "
                       "agents cannot move");
    return nullptr;
  }

  // Back to area indices, each with its own flag bit: a polygon with no flag bit would be
  // refused by every query filter.
  for (int i = 0; i < poly->npolys; ++i) {
    // Cells with the null area never become polygons, so the stored value is at least 1 and the
    // shift is valid. A stored 3 becomes area 2 with flag 4; area 15 uses the top bit of the 16.
    const int area = poly->areas[i] - 1;
    poly->areas[i] = static_cast<unsigned char>(area);
    poly->flags[i] = static_cast<unsigned short>(1u << area);
  }
  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour takes the agent's size in world units here, not the cell counts given to Recast.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("Detour data");

  // Created before the mesh and query, so that a failure below releases whatever it already holds
  // through the destructor.
  std::unique_ptr<NavMeshData> out(new NavMeshData());
  out->settings_ = settings;
  out->polygons_ = poly->npolys;
  out->mesh_ = dtAllocNavMesh();
  // The mesh owns the data only once it took it.
  if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("Detour mesh");
  }
  out->query_ = dtAllocNavMeshQuery();
  if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, kMaxQueryNodes))) return fail("Detour query");
  return out;
}

bool NavMeshData::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
  hit = NavMeshHit{};
  if (!std::isfinite(maxDistance) || maxDistance < 0 || !std::isfinite(source.x) || !std::isfinite(source.y) ||
      !std::isfinite(source.z))
    return false;
  dtQueryFilter filter;
  // Keeps the low 16 bits, one for each area: -1 becomes 0xffff and accepts all areas, while 5
  // accepts areas 0 and 2.
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  filter.setExcludeFlags(0);
  const float center[3] = {source.x, source.y, source.z};
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success with a zero reference when the box holds no matching polygon, so both
  // must be tested.
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0) return false;
  const Vector3 p{nearest[0], nearest[1], nearest[2]};
  // With maxDistance 1, a point offset by 0.9 in both x and z lies inside the box but about 1.27
  // away, and is refused.
  const float distance = Vector3::Distance(p, source);
  // The search box reaches further than the sphere at its corners.
  if (distance > maxDistance) return false;
  const dtPoly* poly = nullptr;
  const dtMeshTile* tile = nullptr;
  mesh_->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  hit.position = p;
  hit.normal = Vector3::up();
  hit.distance = distance;
  hit.mask = poly->flags;
  hit.hit = true;
  return true;
}

}  // namespace Engine
