#pragma once
// Camera-facing quads for particles and trails, built on the CPU each frame
// into one vertex list per blend mode so that all effects draw in two calls.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace ss {

class ParticleSystem;
class TrailRenderer;

struct BillboardVertex {
  glm::vec3 position;
  glm::vec2 uv;
  uint32_t color;
};

struct BillboardBatch {
  std::vector<BillboardVertex> vertices;  // four per quad
  void Clear() { vertices.clear(); }
  size_t quadCount() const { return vertices.size() / 4; }
};

// camRight and camUp: the camera's world axes; camPos its position.
void AppendParticles(const ParticleSystem& ps, glm::vec3 camPos, glm::vec3 camRight, glm::vec3 camUp, BillboardBatch& out);
void AppendTrail(const TrailRenderer& trail, glm::vec3 camPos, float now, BillboardBatch& out);

}  // namespace ss
