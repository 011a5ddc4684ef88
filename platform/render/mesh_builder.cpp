/*
 * Builds meshes from simple shapes. Each shape works out its corners, moves them into place and
 * hands flat polygons to Face, which adds the normal, uvs, tint, part and triangles; Append copies
 * a finished mesh instead. Slot and Tint affect only what is added after them. All slots share one
 * vertex array but keep separate index lists, which Build joins into sub-meshes. Corners must run
 * counter-clockwise seen from outside, because their order decides which way a face looks.
 */
#include "platform/render/mesh_builder.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/render/texture.h"

namespace ss {

MeshBuilder& MeshBuilder::Slot(int subMesh) {
  // Negative numbers fall back to slot 0. The list only grows, so returning to an earlier slot
  // adds to it, and skipped slots become empty sub-meshes that keep the numbering intact.
  slot_ = static_cast<size_t>(std::max(subMesh, 0));
  if (slots_.size() <= slot_) slots_.resize(slot_ + 1);
  return *this;
}

MeshBuilder& MeshBuilder::Tint(glm::vec4 color) {
  tint_ = Texture::Pack(color);
  return *this;
}

// Angles are in degrees. Read from right to left, a point turns about z, x and then y around the
// shape's own centre, moves to that centre, and last goes through place_.
glm::mat4 MeshBuilder::Local(glm::vec3 center, glm::vec3 e) const {
  glm::vec3 r = glm::radians(e);
  return place_ * glm::translate(glm::mat4(1), center) * glm::eulerAngleYXZ(r.y, r.x, r.z);
}

// Expects a flat, convex polygon of at least three corners, already moved into place. Each face
// gets its own vertices, so neighbours share no normals and edges stay hard.
void MeshBuilder::Face(const glm::vec3* p, int n) {
  glm::vec3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
  // A quad whose first three corners lie on a line or coincide may still have area in its other
  // half. Wedge relies on this for a side when frontHeight is 0.
  if (glm::dot(normal, normal) < 1e-12f && n > 3) normal = glm::cross(p[2] - p[0], p[3] - p[0]);
  if (glm::dot(normal, normal) < 1e-12f) return;  // degenerate
  normal = glm::normalize(normal);
  // Planar mapping along the face's own axes, in metres.
  glm::vec3 uAxis = p[1] - p[0];
  // Coinciding first corners give no direction, so the diagonal stands in.
  if (glm::dot(uAxis, uAxis) < 1e-12f) uAxis = p[2] - p[0];
  uAxis = glm::normalize(uAxis);
  glm::vec3 vAxis = glm::cross(normal, uAxis);
  auto base = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i < n; ++i) {
    Vertex v;
    v.position = p[i];
    v.normal = normal;
    glm::vec3 d = p[i] - p[0];
    // A face 2 metres wide with a scale of 0.5 runs from 0 to 1 in u.
    v.uv = glm::vec2(glm::dot(d, uAxis), glm::dot(d, vAxis)) * uvScale_;
    v.color = tint_;
    v.part = part_;
    vertices_.push_back(v);
  }
  // Fans out from the first corner: a quad becomes 0,1,2 and 0,2,3.
  for (int i = 1; i + 1 < n; ++i) {
    AddIndex(base);
    AddIndex(base + i);
    AddIndex(base + i + 1);
  }
}

// Corners 0 to 3 go round the bottom and 4 to 7 lie above them in the same order. The table lists
// each side so that its normal points outward.
void MeshBuilder::Hexahedron(const std::array<glm::vec3, 8>& c) {
  const int faces[6][4] = {
      {0, 1, 2, 3},  // bottom
      {4, 7, 6, 5},  // top
      {0, 4, 5, 1},  // -z
      {2, 6, 7, 3},  // +z
      {0, 3, 7, 4},  // -x
      {1, 5, 6, 2},  // +x
  };
  for (auto& f : faces) {
    glm::vec3 p[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
    Face(p, 4);
  }
}

void MeshBuilder::TaperedBox(glm::vec3 center, glm::vec3 size, glm::vec2 topScale, glm::vec2 topShift, glm::vec3 e) {
  glm::mat4 m = Local(center, e);
  glm::vec3 h = size * 0.5f;
  std::array<glm::vec3, 8> c;
  const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    c[i] = glm::vec3(m * glm::vec4(sx[i] * h.x, -h.y, sz[i] * h.z, 1));
    // The top is scaled about the centre first and then shifted: width 2, scale 0.5 and shift 0.25
    // put it between -0.25 and 0.75 in x.
    c[i + 4] = glm::vec3(m * glm::vec4(sx[i] * h.x * topScale.x + topShift.x, h.y, sz[i] * h.z * topScale.y + topShift.y, 1));
  }
  Hexahedron(c);
}

void MeshBuilder::Box(glm::vec3 center, glm::vec3 size, glm::vec3 e) { TaperedBox(center, size, {1, 1}, {0, 0}, e); }

void MeshBuilder::Wedge(glm::vec3 center, glm::vec3 size, float frontHeight, glm::vec3 e) {
  glm::mat4 m = Local(center, e);
  glm::vec3 h = size * 0.5f;
  // frontHeight is a fraction of the full height, applied at +z: height 2 with 0.25 puts the front
  // edge at -0.5. At 0 the front side has no area and Face drops it.
  float front = -h.y + size.y * frontHeight;
  std::array<glm::vec3, 8> local = {
      glm::vec3(-h.x, -h.y, -h.z), glm::vec3(h.x, -h.y, -h.z), glm::vec3(h.x, -h.y, h.z), glm::vec3(-h.x, -h.y, h.z),
      glm::vec3(-h.x, h.y, -h.z),  glm::vec3(h.x, h.y, -h.z),  glm::vec3(h.x, front, h.z), glm::vec3(-h.x, front, h.z)};
  std::array<glm::vec3, 8> c;
  for (int i = 0; i < 8; ++i) c[i] = glm::vec3(m * glm::vec4(local[i], 1));
  Hexahedron(c);
}

void MeshBuilder::Cylinder(glm::vec3 center, float radius, float length, int segments, glm::vec3 e) {
  // Built along y, then turned (the default turn lays it along x).
  glm::mat4 m = Local(center, e);
  segments = std::max(segments, 3);
  std::vector<glm::vec3> top(segments), bottom(segments);
  for (int i = 0; i < segments; ++i) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    glm::vec3 d(std::cos(a) * radius, 0, std::sin(a) * radius);
    top[i] = glm::vec3(m * glm::vec4(d + glm::vec3(0, length * 0.5f, 0), 1));
    bottom[i] = glm::vec3(m * glm::vec4(d - glm::vec3(0, length * 0.5f, 0), 1));
  }
  // The ring order faces down, which suits the bottom; the top cap needs it reversed to face up.
  std::vector<glm::vec3> capTop(top.rbegin(), top.rend());
  Face(capTop.data(), segments);
  Face(bottom.data(), segments);
  for (int i = 0; i < segments; ++i) {
    // The last segment wraps round to corner 0 and closes the side.
    int j = (i + 1) % segments;
    glm::vec3 q[4] = {bottom[i], top[i], top[j], bottom[j]};
    Face(q, 4);
  }
}

void MeshBuilder::Cone(glm::vec3 baseCenter, float radius, float height, int segments, glm::vec3 e) {
  glm::mat4 m = Local(baseCenter, e);
  segments = std::max(segments, 3);
  glm::vec3 apex = glm::vec3(m * glm::vec4(0, height, 0, 1));
  std::vector<glm::vec3> ring(segments);
  for (int i = 0; i < segments; ++i) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    ring[i] = glm::vec3(m * glm::vec4(std::cos(a) * radius, 0, std::sin(a) * radius, 1));
  }
  // Unreversed, the ring faces down, away from the apex.
  Face(ring.data(), segments);
  for (int i = 0; i < segments; ++i) {
    glm::vec3 t[3] = {ring[i], apex, ring[(i + 1) % segments]};
    Face(t, 3);
  }
}

void MeshBuilder::Sphere(glm::vec3 center, glm::vec3 radii, int rings, int segments) {
  glm::mat4 m = Local(center, {0, 0, 0});
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  auto point = [&](int r, int s) {
    float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    float th = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    glm::vec3 p(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
    // The unit sphere is stretched per axis before Face sees it, so ellipsoids get correct facet
    // normals as well.
    return glm::vec3(m * glm::vec4(p * radii, 1));
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      // At the top pole a and b coincide, so the first triangle is dropped by Face and the second
      // one fills the segment. At the bottom pole c and d meet instead, and the quad's first
      // triangle still gives a good normal.
      if (r == 0) {
        glm::vec3 t[3] = {a, b, c};
        Face(t, 3);
        glm::vec3 t2[3] = {a, c, d};
        Face(t2, 3);
      } else {
        glm::vec3 q[4] = {a, b, c, d};
        Face(q, 4);
      }
    }
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  // The corners are given in the space of place_, and their order picks the visible side.
  glm::vec3 p[4] = {glm::vec3(place_ * glm::vec4(a, 1)), glm::vec3(place_ * glm::vec4(b, 1)),
                    glm::vec3(place_ * glm::vec4(c, 1)), glm::vec3(place_ * glm::vec4(d, 1))};
  Face(p, 4);
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  glm::vec3 p[3] = {glm::vec3(place_ * glm::vec4(a, 1)), glm::vec3(place_ * glm::vec4(b, 1)),
                    glm::vec3(place_ * glm::vec4(c, 1))};
  Face(p, 3);
}

void MeshBuilder::Append(const Mesh& mesh, const glm::mat4& m, uint32_t color) {
  // The inverse transpose keeps normals perpendicular under uneven scaling; m must be invertible.
  // Only m is applied here, not place_.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  auto base = static_cast<uint32_t>(vertices_.size());
  glm::vec4 tint = Texture::Unpack(color);
  for (const Vertex& v : mesh.vertices) {
    Vertex o = v;
    o.position = glm::vec3(m * glm::vec4(v.position, 1));
    o.normal = glm::normalize(nm * v.normal);
    o.color = Texture::Pack(Texture::Unpack(v.color) * tint);
    // The source's own part numbers are replaced, so the whole copy moves with the current part.
    o.part = part_;
    vertices_.push_back(o);
  }
  // Without sub-meshes the whole index list is taken. Otherwise only the listed ranges are copied,
  // and their division into sub-meshes is not carried over.
  if (mesh.subMeshes.empty()) {
    for (uint32_t i : mesh.indices) AddIndex(base + i);
    return;
  }
  for (const SubMesh& sm : mesh.subMeshes)
    for (uint32_t k = 0; k < sm.indexCount; ++k) AddIndex(base + mesh.indices[sm.firstIndex + k]);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->vertices = vertices_;
  for (const auto& s : slots_) {
    // The range starts where the previous slots ended: slots of 6 and 12 indices give first
    // indices 0 and 6.
    SubMesh sm{static_cast<uint32_t>(mesh->indices.size()), static_cast<uint32_t>(s.size())};
    mesh->indices.insert(mesh->indices.end(), s.begin(), s.end());
    mesh->subMeshes.push_back(sm);
  }
  // Needs the finished vertices, so it comes last. The builder keeps its own data and can go on
  // adding shapes.
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace ss
