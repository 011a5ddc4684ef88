#pragma once
// The Detour side of a NavMesh, shared with the agents.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>

#include "platform/nav/nav_mesh.h"

namespace ss::nav_detail {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxNodes = 8192;
constexpr unsigned short kWalkable = 1;

struct MeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct MeshData {
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, MeshDeleter> query;
  dtQueryFilter filter;
  float extents[3] = {2, 4, 2};  // how far from the mesh a point may be to count as on it
  // Recast's surface sits about a cell height above the geometry it was
  // built from; positions handed out are lowered by this much.
  float heightBias = 0;
};

// Recast's pipeline from triangles to a Detour mesh; null with `error` set
// on failure.
std::unique_ptr<MeshData> BuildMeshData(const NavMeshSource& source, const NavMeshSettings& s, std::string* error);

}  // namespace ss::nav_detail
