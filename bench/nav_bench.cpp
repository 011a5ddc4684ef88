// A navigation mesh for a test city (8 x 8 blocks with streets), and 50
// agents planning paths across it: through the engine (NavMeshSystem from
// the scene's colliders, NavMeshAgent::SetDestination and its corners)
// beside bare Recast/Detour doing the same work.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_system.h"
#include "tests/support/grid_city.h"

namespace {

constexpr int kAgents = 50;

// Eight blocks a side are bounded by nine streets, so crossings are numbered 0 to 8 on each axis;
// that is where the 9 in Start and Goal comes from. Changing blocks means changing both.
ss::testing::GridCity City() {
  ss::testing::GridCity c;
  c.blocks = 8;
  c.block = 24;
  c.street = 8;
  return c;
}

// Agent i starts at one crossing and heads for one far across town.
glm::vec3 Start(const ss::testing::GridCity& c, int i) { return c.Crossing(i % 9, (i * 7) % 9); }
// Agent 0 goes from crossing (0, 0) to (8, 8), agent 1 from (1, 7) to (3, 7). The pattern repeats
// every 9 agents, so agent 9 takes the route of agent 0.
glm::vec3 Goal(const ss::testing::GridCity& c, int i) { return c.Crossing(8 - (i * 5) % 9, 8 - i % 9); }

// ---- bare Recast/Detour -------------------------------------------------

struct Bare {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  // The query refers to the mesh, so it is freed first. Both calls accept null, which covers a
  // Bare that was never filled.
  ~Bare() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

// The standard single-mesh pipeline with the engine's default settings.
std::unique_ptr<Bare> BareBuild(const ss::NavMeshSource& src) {
  ss::NavMeshSettings s;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast wants these in whole cells. Height and radius round up so the agent gets no less room
  // than asked, and climb rounds down so it steps no higher. With cells 0.2 high, a height of 1.9
  // would become 10 cells and a climb of 0.5 would become 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The setting is the side of a square in cells and Recast takes an area, so a size of 8 would
  // become 64 cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  // The most vertices Detour allows in a polygon; dtCreateNavMeshData refuses a larger value.
  cfg.maxVertsPerPoly = 6;
  // Both detail settings are multiples of a cell: the spacing scales with its width, the error
  // with its height.
  cfg.detailSampleDist = cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  // Reads the vector of vec3 as one flat run of x, y, z floats, so src must hold at least one
  // vertex.
  const float* verts = &src.vertices[0].x;
  int nv = static_cast<int>(src.vertices.size()), nt = static_cast<int>(src.indices.size() / 3);
  // The bounds come first, as the grid size is worked out from them.
  rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // False turns off the context's logging and timers, which keeps them out of the measured time.
  rcContext ctx(false);
  rcHeightfield* hf = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  // Zero is Recast's unwalkable area. The next call marks only triangles within the slope limit,
  // so steeper ones keep the zero.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, src.indices.data(), nt, areas.data());
  rcRasterizeTriangles(&ctx, verts, nv, src.indices.data(), areas.data(), nt, *hf, cfg.walkableClimb);
  // This filter can make spans walkable again, so it runs before the ledge filter, whose result it
  // would otherwise partly undo.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  // The compact field describes the open space above the spans and is all the later steps need, so
  // the first field can go right away.
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
  rcFreeHeightField(hf);
  std::vector<float> poly;
  for (const auto& sol : src.solids) {
    poly.clear();
    for (const glm::vec2& p : sol.footprint) poly.insert(poly.end(), {p.x, sol.bottom, p.y});
    // The height range sits one cell low: ground at the foot of a solid falls inside and is
    // blocked, while a surface level with its top stays outside and keeps its area.
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(sol.footprint.size()), sol.bottom - cfg.ch,
                         sol.top - cfg.ch, RC_NULL_AREA, *chf);
  }
  // Runs after the solids are marked so that the agent's radius is kept clear around them as well
  // as along the outer edges.
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  // rcBuildRegions grows its regions from this distance field, so it has to exist first. The 0
  // passed there is the border size, which a mesh of one tile does not need.
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
  rcContourSet* cset = rcAllocContourSet();
  rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
  // Detour's default filter passes over polygons with no flag set, so each walkable polygon needs
  // one for the path queries to use it.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts of the same names in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  dtCreateNavMeshData(&params, &data, &size);
  auto out = std::make_unique<Bare>();
  out->mesh = dtAllocNavMesh();
  // The flag gives the mesh ownership of data, which it frees along with itself. That block is a
  // copy, so the Recast meshes can be released below.
  out->mesh->init(data, size, DT_TILE_FREE_DATA);
  out->query = dtAllocNavMeshQuery();
  // The last argument is the limit on nodes a path search may use.
  out->query->init(out->mesh, 8192);
  rcFreePolyMeshDetail(dmesh);
  rcFreePolyMesh(pmesh);
  rcFreeContourSet(cset);
  rcFreeCompactHeightfield(chf);
  return out;
}

// ---- benchmarks ---------------------------------------------------------

void EngineBuild(benchmark::State& state) {
  ss::World world;
  auto* nav = world.AddSystem(std::make_unique<ss::NavMeshSystem>(world));
  City().Build(world);
  for (auto _ : state) nav->BuildFromScene();
  state.counters["polygons"] = nav->navMesh().polygonCount();
}

void BareBuildBench(benchmark::State& state) {
  // Prepared once, outside the timed loop. The mesh of each pass is dropped at the end of that
  // pass, so freeing it is timed too.
  ss::NavMeshSource src = City().Source();
  int polys = 0;
  for (auto _ : state) {
    auto bare = BareBuild(src);
    benchmark::DoNotOptimize(bare.get());
    const dtNavMesh& mesh = *bare->mesh;  // the const getter is the public one
    // The mesh was set up as a single tile, so tile 0 holds every polygon.
    polys = mesh.getTile(0)->header->polyCount;
  }
  state.counters["polygons"] = polys;
}

void EnginePaths(benchmark::State& state) {
  ss::testing::GridCity city = City();
  ss::World world;
  auto* nav = world.AddSystem(std::make_unique<ss::NavMeshSystem>(world));
  nav->Build(city.Source());
  std::vector<ss::NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    ss::GameObject* o = world.CreateObject("agent");
    // Placed before the agent component is added, so the agent starts out at its crossing.
    o->transform().SetPosition(Start(city, i));
    agents.push_back(o->AddComponent<ss::NavMeshAgent>());
  }
  size_t corners = 0;
  for (auto _ : state) {
    // Reset on each pass so that the counter shows the corners of one pass, whatever the number of
    // iterations; BarePaths does the same.
    corners = 0;
    for (int i = 0; i < kAgents; ++i) {
      agents[static_cast<size_t>(i)]->SetDestination(Goal(city, i));
      corners += agents[static_cast<size_t>(i)]->corners().size();
    }
  }
  state.counters["corners"] = static_cast<double>(corners);
}

void BarePaths(benchmark::State& state) {
  ss::testing::GridCity city = City();
  auto bare = BareBuild(city.Source());
  dtQueryFilter filter;
  // Half sizes of the box searched for the nearest polygon: 2 to each side and 4 up and down.
  const float ext[3] = {2, 4, 2};
  // Placed once, like agents standing on the mesh.
  std::vector<dtPolyRef> startRef(kAgents);
  std::vector<glm::vec3> startPos(kAgents);
  for (int i = 0; i < kAgents; ++i) {
    glm::vec3 p = Start(city, i);
    bare->query->findNearestPoly(&p.x, ext, &filter, &startRef[static_cast<size_t>(i)], &startPos[static_cast<size_t>(i)].x);
  }
  // These buffers are allocated once and reused, which keeps allocation out of the timing. Their
  // sizes match the limits passed below: 512 polygons in a path and 32 corners.
  std::vector<dtPolyRef> path(512);
  std::vector<float> straight(32 * 3);
  std::vector<unsigned char> flags(32);
  std::vector<dtPolyRef> refs(32);
  size_t corners = 0;
  for (auto _ : state) {
    corners = 0;
    for (size_t i = 0; i < kAgents; ++i) {
      glm::vec3 goal = Goal(city, static_cast<int>(i));
      dtPolyRef endRef = 0;
      float end[3];
      // The goal is put on the mesh inside the loop, since it comes with each request, while the
      // start was placed beforehand.
      bare->query->findNearestPoly(&goal.x, ext, &filter, &endRef, end);
      int n = 0;
      bare->query->findPath(startRef[i], endRef, &startPos[i].x, end, &filter, path.data(), &n, 512);
      int m = 0;
      // Pulls the corridor of n polygons tight into corner points; m counts the start and end
      // points too.
      bare->query->findStraightPath(&startPos[i].x, end, path.data(), n, straight.data(), flags.data(), refs.data(),
                                    &m, 32);
      corners += static_cast<size_t>(m);
    }
  }
  state.counters["corners"] = static_cast<double>(corners);
}

}  // namespace

BENCHMARK(EngineBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BareBuildBench)->Unit(benchmark::kMillisecond);
BENCHMARK(EnginePaths)->Unit(benchmark::kMicrosecond);
BENCHMARK(BarePaths)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // Each pair names the engine's benchmark first and the bare one second. The strings have to
  // match the function names registered above.
  return ss::bench::RunWithRatios(argc, argv,
                                  {{"navmesh build, 8 x 8 block city", {"EngineBuild", "BareBuildBench"}},
                                   {"50 agents' path queries", {"EnginePaths", "BarePaths"}}});
}
