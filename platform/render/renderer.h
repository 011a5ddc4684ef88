#pragma once
// Renderers draw their object with a mesh and a list of materials, one per
// sub-mesh. Skinned renderers are the multi-part models whose parts move (the
// robots, the transformation rigs): each vertex follows one part transform,
// so the whole model still draws in one call per material.
#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/render/bounds.h"
#include "platform/render/live_list.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace ss {

class Transform;

class Renderer : public Behaviour {
 public:
  MaterialList materials;
  std::shared_ptr<Mesh> mesh;
  bool castShadows = true;
  bool receiveShadows = true;

  std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials[0]; }
  // This renderer's own copy of material i, made on first use, so that
  // changing it (an offset, a keyword) leaves the other renderers alone.
  std::shared_ptr<Material> OwnMaterial(size_t i = 0);

  // World-space box around what this renderer draws.
  virtual Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;
  static const LiveList<Renderer>& Live() { return live_; }

 private:
  static inline LiveList<Renderer> live_;
  long liveSlot_ = -1;
  std::vector<bool> owned_;
};

class MeshRenderer : public Renderer {};

// A mesh renderer whose parts move: wherever a mesh renderer is wanted (a
// car body), a multi-part one will do.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  // Vertex part k follows parts[k]; a missing part leaves its vertices with
  // the renderer's own transform. At most 32 parts (one shader array).
  std::vector<Ref<Transform>> parts;
  Bounds worldBounds() const override;
};

}  // namespace ss
