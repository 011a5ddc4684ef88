/*
 * Gathers level geometry in world space, has it built into a Detour mesh and answers questions
 * about that mesh. AddBox and AddTriangles append to the same vertex and index lists, and upright
 * boxes also leave a solid for the build to block out. Until Build succeeds, the queries return
 * false or 0. Heights from Detour are lowered by heightBias before they go out, which brings them
 * back to the level's own ground.
 */
#include "platform/nav/nav_mesh.h"

#include <algorithm>

#include "platform/nav/detour/mesh_data.h"

namespace ss {

using nav_detail::kMaxPathPolys;

namespace {

// Andrew's monotone chain: the convex outline of points on a plane.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> p) {
  std::sort(p.begin(), p.end(), [](const glm::vec2& a, const glm::vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    // Positive for a left turn. Popping on <= 0 also removes duplicates and points along a
    // straight edge; an upright box needs this, as its top and bottom corners land on the same
    // four points.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> hull(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  // The way back builds the other side, and t keeps the finished first side from being popped. It
  // ends on the starting point again, which the resize below drops.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
    hull[k++] = p[i - 1];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

}  // namespace

void NavMeshSource::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size) {
  int base = static_cast<int>(vertices.size());
  glm::vec3 h = size * 0.5f;
  std::vector<glm::vec2> footprint;
  float bottom = 1e30f, top = -1e30f;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs of x, y and z: corner 5 is +x, -y, +z. The faces table counts
    // on this numbering.
    glm::vec3 local = center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    glm::vec3 w = glm::vec3(toWorld * glm::vec4(local, 1));
    vertices.push_back(w);
    footprint.push_back({w.x, w.z});
    bottom = std::min(bottom, w.y);
    top = std::max(top, w.y);
  }
  // Counter-clockwise seen from outside, so tops face up.
  static const int faces[12][3] = {{0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}, {0, 1, 5}, {0, 5, 4},
                                   {2, 6, 7}, {2, 7, 3}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
  for (const auto& f : faces)
    for (int v : f) indices.push_back(base + v);
  // A solid is an outline between two heights, which fits a box that stands within about 8 degrees
  // of upright or upside down; a tilted one would block space outside itself.
  glm::vec3 up = glm::normalize(glm::vec3(toWorld[1]));
  if (std::abs(up.y) > 0.99f) solids.push_back({ConvexHull(footprint), bottom, top});
}

void NavMeshSource::AddTriangles(const glm::mat4& toWorld, const std::vector<glm::vec3>& verts,
                                 const std::vector<uint32_t>& idx) {
  int base = static_cast<int>(vertices.size());
  for (const glm::vec3& v : verts) vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1)));
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= verts.size() || idx[i + 1] >= verts.size() || idx[i + 2] >= verts.size()) continue;
    for (size_t k = 0; k < 3; ++k) indices.push_back(base + static_cast<int>(idx[i + k]));
  }
}

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

bool NavMesh::Build(const NavMeshSource& source, const NavMeshSettings& settings, std::string* error) {
  // Built aside first, so a failed build leaves the previous mesh and settings in use.
  auto data = nav_detail::BuildMeshData(source, settings, error);
  if (!data) return false;
  data_ = std::move(data);
  settings_ = settings;
  return true;
}

bool NavMesh::built() const { return data_ != nullptr; }

int NavMesh::polygonCount() const {
  if (!data_) return 0;
  const dtNavMesh& m = *data_->mesh;
  int n = 0;
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3* onMesh) const {
  if (!data_) return false;
  float ext[3] = {maxDistance, std::max(maxDistance, data_->extents[1]), maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(data_->query->findNearestPoly(&point.x, ext, &data_->filter, &ref, nearest)) || !ref)
    return false;
  glm::vec3 p(nearest[0], nearest[1] - data_->heightBias, nearest[2]);
  glm::vec2 d(p.x - point.x, p.z - point.z);
  // The search area is a box whose corners reach too far: with maxDistance 1, a hit at (0.9, 0.9)
  // is 1.27 away and refused. Height is not counted.
  if (glm::length(d) > maxDistance) return false;
  if (onMesh) *onMesh = p;
  return true;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>* corners) const {
  if (!data_) return false;
  const dtNavMeshQuery& q = *data_->query;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  q.findNearestPoly(&from.x, data_->extents, &data_->filter, &startRef, start);
  q.findNearestPoly(&to.x, data_->extents, &data_->filter, &endRef, end);
  if (!startRef || !endRef) return false;
  dtPolyRef path[kMaxPathPolys];
  int npath = 0;
  if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &data_->filter, path, &npath, kMaxPathPolys)) || !npath)
    return false;
  // When the goal cannot be reached, or a limit cuts the search short, the path stops at another
  // polygon. The end point moves onto that one and the call can still return true, so a caller
  // that must arrive has to compare the last corner with its goal.
  if (path[npath - 1] != endRef) q.closestPointOnPoly(path[npath - 1], end, end, nullptr);
  float straight[kMaxPathPolys * 3];
  int n = 0;
  q.findStraightPath(start, end, path, npath, straight, nullptr, nullptr, &n, kMaxPathPolys);
  if (corners) {
    corners->clear();
    for (int i = 0; i < n; ++i)
      corners->push_back({straight[i * 3], straight[i * 3 + 1] - data_->heightBias, straight[i * 3 + 2]});
  }
  return n > 0;
}

}  // namespace ss
