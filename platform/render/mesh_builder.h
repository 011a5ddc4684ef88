#pragma once
// Builds low-poly meshes from shapes: boxes, tapered boxes, wedges,
// cylinders, cones, spheres and quads, flat-shaded (one normal per face) for
// the faceted look. Shapes go into the current slot (sub-mesh / material
// index), part (skinned meshes) and tint, placed by the current transform.
// Texture coordinates run in metres times `uvScale`, so textures tile evenly.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace ss {

class MeshBuilder {
 public:
  MeshBuilder& Slot(int subMesh);
  MeshBuilder& Part(int part) {
    part_ = static_cast<uint32_t>(part);
    return *this;
  }
  MeshBuilder& Tint(glm::vec4 color);
  MeshBuilder& Tint(glm::vec3 color) { return Tint(glm::vec4(color, 1)); }
  MeshBuilder& Place(const glm::mat4& m) {
    place_ = m;
    return *this;
  }
  MeshBuilder& UvScale(float s) {
    uvScale_ = s;
    return *this;
  }
  const glm::mat4& place() const { return place_; }

  // A box of `size` centred on `center`, turned by `eulerDegrees`.
  void Box(glm::vec3 center, glm::vec3 size, glm::vec3 eulerDegrees = {0, 0, 0});
  // A box whose top face is `topScale` (x, z) of the bottom and shifted by
  // `topShift` (x, z): hoods, cabins, turrets, roofs.
  void TaperedBox(glm::vec3 center, glm::vec3 size, glm::vec2 topScale, glm::vec2 topShift = {0, 0},
                  glm::vec3 eulerDegrees = {0, 0, 0});
  // Any six-sided solid: corners 0..3 bottom (-x-z, +x-z, +x+z, -x+z), 4..7 top.
  void Hexahedron(const std::array<glm::vec3, 8>& corners);
  // A wedge: a box with its top face sloping from full height at -z to
  // `frontHeight` (a fraction) at +z.
  void Wedge(glm::vec3 center, glm::vec3 size, float frontHeight, glm::vec3 eulerDegrees = {0, 0, 0});
  // Along the local x axis (wheels) unless turned.
  void Cylinder(glm::vec3 center, float radius, float length, int segments = 10, glm::vec3 eulerDegrees = {0, 0, 90});
  void Cone(glm::vec3 baseCenter, float radius, float height, int segments = 8, glm::vec3 eulerDegrees = {0, 0, 0});
  void Sphere(glm::vec3 center, glm::vec3 radii, int rings = 4, int segments = 8);
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);

  // Appends another mesh's triangles (each sub-mesh into the same slot),
  // carried by `m`, with this builder's part.
  void Append(const Mesh& mesh, const glm::mat4& m, uint32_t color = 0xffffffffu);

  std::shared_ptr<Mesh> Build(std::string name) const;
  size_t vertexCount() const { return vertices_.size(); }

 private:
  void Face(const glm::vec3* p, int n);  // a flat convex polygon, counter-clockwise seen from outside
  void AddIndex(uint32_t i) { slots_[slot_].push_back(i); }
  glm::mat4 Local(glm::vec3 center, glm::vec3 eulerDegrees) const;

  std::vector<Vertex> vertices_;
  std::vector<std::vector<uint32_t>> slots_{1};
  size_t slot_ = 0;
  uint32_t part_ = 0;
  uint32_t tint_ = 0xffffffffu;
  glm::mat4 place_{1.0f};
  float uvScale_ = 1.0f;
};

}  // namespace ss
