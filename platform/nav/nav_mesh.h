#pragma once
// A navigation mesh: the walkable surface of a scene as polygons, built
// from triangles with Recast and searched with Detour.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace ss {

namespace nav_detail {
struct MeshData;
}

struct NavMeshSettings {
  float cellSize = 0.3f;     // horizontal voxel size
  float cellHeight = 0.2f;   // vertical voxel size
  float agentHeight = 2;     // clearance needed to walk under something
  float agentRadius = 0.5f;  // how far paths keep from walls
  float agentMaxClimb = 0.9f;
  float agentMaxSlope = 45;  // degrees
  float regionMinSize = 8;   // cells across; smaller islands are dropped
  float regionMergeSize = 20;
  float edgeMaxLength = 12;  // world units
  float edgeMaxError = 1.3f;
  float detailSampleDistance = 6;  // in cells
  float detailSampleMaxError = 1;  // in cell heights
};

// World-space triangles to walk on and around, and closed solids (boxes
// standing upright) whose inside is never walkable, however tall.
struct NavMeshSource {
  struct Solid {
    std::vector<glm::vec2> footprint;  // convex, on the x-z plane
    float bottom = 0, top = 0;
  };
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;  // three per triangle
  std::vector<Solid> solids;

  // A box of `size` around `center`, placed by `toWorld`; solid when it stands upright.
  void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size);
  void AddTriangles(const glm::mat4& toWorld, const std::vector<glm::vec3>& vertices,
                    const std::vector<uint32_t>& indices);
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh; on failure the old one is kept and `error` says why.
  bool Build(const NavMeshSource& source, const NavMeshSettings& settings = {}, std::string* error = nullptr);
  bool built() const;
  int polygonCount() const;
  const NavMeshSettings& settings() const { return settings_; }

  // The nearest point on the mesh within `maxDistance` (horizontally).
  bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3* onMesh) const;
  // The corners of the shortest walk, start and end included. An end off the
  // reachable mesh gives the walk to the nearest reachable point.
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>* corners) const;

  nav_detail::MeshData* data() const { return data_.get(); }

 private:
  std::unique_ptr<nav_detail::MeshData> data_;
  NavMeshSettings settings_;
};

}  // namespace ss
