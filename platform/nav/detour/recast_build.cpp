/*
 * Runs Recast's stages from world-space triangles to a Detour mesh, where a stage reads what
 * earlier ones left: height field, compact field, regions, contours, polygons, detail mesh, tile
 * data. Solids are blocked out in the compact field before the walkable area is eroded, so the
 * agent's radius is kept clear of them too. Last of all, MeasureHeightBias queries the finished
 * mesh to see how far it lies above the source. A stage that fails leaves its message in the error
 * string and ends the build with null.
 */
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/nav/detour/mesh_data.h"

namespace ss::nav_detail {

namespace {

// Frees the Recast object when the scope ends, so the many early returns in BuildMeshData need no
// cleanup of their own. Copying is off because two owners would free the same object twice.
template <class T, void (*Free)(T*)>
struct Owned {
  T* p;
  explicit Owned(T* ptr) : p(ptr) {}
  ~Owned() { Free(p); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  T& operator*() const { return *p; }
  explicit operator bool() const { return p != nullptr; }
};

// Returns false, but BuildMeshData discards that with the comma operator to set the message and
// return null in one statement. A null error drops the message.
bool Fail(std::string* error, const char* what) {
  if (error) *error = what;
  return false;
}

// How far above the source's walkable triangles the mesh lies: the median
// over up to 64 of them, measured at their centres.
float MeasureHeightBias(const NavMeshSource& src, const MeshData& m, const rcConfig& cfg) {
  std::vector<float> diffs;
  size_t ntris = src.indices.size() / 3;
  // Integer division makes this a rough limit: 1000 triangles give a stride of 15 and 67 samples,
  // 127 triangles a stride of 1 and 127 samples.
  size_t every = std::max<size_t>(1, ntris / 64);
  float minUp = std::cos(cfg.walkableSlopeAngle / 180.0f * RC_PI);
  float ext[3] = {cfg.cs, 4 * cfg.ch + cfg.walkableClimb * cfg.ch, cfg.cs};
  for (size_t t = 0; t < ntris; t += every) {
    glm::vec3 a = src.vertices[static_cast<size_t>(src.indices[t * 3])];
    glm::vec3 b = src.vertices[static_cast<size_t>(src.indices[t * 3 + 1])];
    glm::vec3 c = src.vertices[static_cast<size_t>(src.indices[t * 3 + 2])];
    glm::vec3 n = glm::cross(b - a, c - a);
    // Triangles without area have no normal, and normalising would divide by zero. The rest must
    // face up within the slope limit: at 45 degrees, a normal with y below about 0.71 is passed
    // over.
    if (glm::length(n) < 1e-6f || glm::normalize(n).y < minUp) continue;
    glm::vec3 p = (a + b + c) / 3.0f;
    dtPolyRef ref = 0;
    float nearest[3];
    bool over = false;
    m.query->findNearestPoly(&p.x, ext, &m.filter, &ref, nearest, &over);
    float h = 0;
    if (!ref || !over || dtStatusFailed(m.query->getPolyHeight(ref, &p.x, &h))) continue;
    diffs.push_back(h - p.y);
  }
  if (diffs.empty()) return 0;
  // The middle value keeps a few centres that found another surface from shifting the result.
  // nth_element puts just that one element in place, which is all that is read.
  std::nth_element(diffs.begin(), diffs.begin() + static_cast<long>(diffs.size() / 2), diffs.end());
  return diffs[diffs.size() / 2];
}

}  // namespace

std::unique_ptr<MeshData> BuildMeshData(const NavMeshSource& src, const NavMeshSettings& s, std::string* error) {
  int nverts = static_cast<int>(src.vertices.size());
  int ntris = static_cast<int>(src.indices.size() / 3);
  if (nverts == 0 || ntris == 0) return Fail(error, "no geometry to build a navigation mesh from"), nullptr;
  for (int i : src.indices)
    if (i < 0 || i >= nverts) return Fail(error, "a triangle refers to a vertex that does not exist"), nullptr;
  const float* verts = &src.vertices[0].x;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast counts these in cells. Height and radius round up and climb rounds down, so the mesh
  // errs towards less walkable ground: with cells of 0.3, a radius of 0.5 becomes 2 cells; with a
  // cell height of 0.2, a climb of 0.5 becomes 2 cells, or 0.4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings are side lengths in cells, while Recast wants areas: 8 becomes 64.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail(error, "out of memory for the height field"), nullptr;
  // Triangles that are too steep keep area 0 but are still rasterised, so they stand as obstacles
  // instead of vanishing.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, src.indices.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, src.indices.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
    return Fail(error, "could not rasterise the triangles"), nullptr;
  // The order matters: the first filter makes low steps walkable again, and the next two then take
  // away ledges and places without headroom, also among what the first one added.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail(error, "could not build the compact height field"), nullptr;
  // Inside a solid there is floor (the ground under a building) but no way in.
  std::vector<float> poly;
  for (const NavMeshSource::Solid& sol : src.solids) {
    poly.clear();
    for (const glm::vec2& p : sol.footprint) poly.insert(poly.end(), {p.x, sol.bottom, p.y});
    // The range is shifted down by one cell height, so the ground at the solid's foot is blocked
    // while its roof stays walkable.
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(sol.footprint.size()), sol.bottom - cfg.ch,
                         sol.top - cfg.ch, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(error, "could not erode the walkable area"), nullptr;
  if (!rcBuildDistanceField(&ctx, *chf)) return Fail(error, "could not build the distance field"), nullptr;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return Fail(error, "could not build the regions"), nullptr;

  Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return Fail(error, "could not build the contours"), nullptr;
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return Fail(error, "could not build the polygons (the level may be too large for one mesh)"), nullptr;
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return Fail(error, "could not build the detail mesh"), nullptr;
  if (pmesh.p->npolys == 0) return Fail(error, "nothing in the geometry is walkable"), nullptr;
  // The query filter accepts polygons by flag, so one left at 0 is closed to path finding.
  for (int i = 0; i < pmesh.p->npolys; ++i)
    pmesh.p->flags[i] = pmesh.p->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh.p->verts;
  params.vertCount = pmesh.p->nverts;
  params.polys = pmesh.p->polys;
  params.polyAreas = pmesh.p->areas;
  params.polyFlags = pmesh.p->flags;
  params.polyCount = pmesh.p->npolys;
  params.nvp = pmesh.p->nvp;
  params.detailMeshes = dmesh.p->meshes;
  params.detailVerts = dmesh.p->verts;
  params.detailVertsCount = dmesh.p->nverts;
  params.detailTris = dmesh.p->tris;
  params.detailTriCount = dmesh.p->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh.p->bmin);
  rcVcopy(params.bmax, pmesh.p->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* navData = nullptr;
  int navDataSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navDataSize))
    return Fail(error, "could not create the mesh data (too many polygons for one mesh?)"), nullptr;

  auto out = std::make_unique<MeshData>();
  out->mesh.reset(dtAllocNavMesh());
  if (!out->mesh || dtStatusFailed(out->mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
    dtFree(navData);  // only a loaded tile owns its data
    return Fail(error, "could not load the mesh data"), nullptr;
  }
  out->query.reset(dtAllocNavMeshQuery());
  // The query keeps a plain pointer to the mesh; MeshData declares it after the mesh, so it is
  // destroyed first.
  if (!out->query || dtStatusFailed(out->query->init(out->mesh.get(), kMaxNodes)))
    return Fail(error, "could not set up path finding"), nullptr;
  out->filter.setIncludeFlags(kWalkable);
  out->extents[0] = out->extents[2] = std::max(2.0f, s.agentRadius * 4);
  out->extents[1] = std::max(4.0f, s.agentHeight * 2);
  out->heightBias = MeasureHeightBias(src, *out, cfg);
  return out;
}

}  // namespace ss::nav_detail
