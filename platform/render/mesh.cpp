/*
 * Rebuilds the mesh's box and one box per part index; indices skipped by the vertices keep a
 * default box.
 */
#include "platform/render/mesh.h"

namespace ss {

void Mesh::RecalculateBounds() {
  bounds = Bounds{};
  partBounds.clear();
  for (const Vertex& v : vertices) {
    bounds.Add(v.position);
    if (v.part >= partBounds.size()) partBounds.resize(v.part + 1);
    partBounds[v.part].Add(v.position);
  }
}

}  // namespace ss
