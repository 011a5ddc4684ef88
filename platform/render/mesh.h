#pragma once
// Triangle meshes. Vertices carry a colour (so one material can paint many
// tints, which keeps batches large) and a part index: a skinned renderer
// moves each part with its own transform, so rigid multi-part models (robots,
// rigs) draw in one call per material. Index ranges (sub-meshes) pair with a
// renderer's materials, one each.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/bounds.h"

namespace ss {

struct Vertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
  uint32_t color = 0xffffffffu;  // RGBA8, multiplies the material colour
  uint32_t part = 0;             // skinned meshes: index into the renderer's parts
};

struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;
  Bounds bounds;                    // in mesh space
  std::vector<Bounds> partBounds;   // per part, in that part's space
  unsigned version = 0;             // bump after editing so the GPU copy is refreshed

  explicit Mesh(std::string meshName = {}) : name(std::move(meshName)) {}
  void RecalculateBounds();
  size_t triangleCount() const { return indices.size() / 3; }

  // The GL device hangs its buffers here; opaque to everyone else.
  mutable std::shared_ptr<void> gpu;
};

}  // namespace ss
