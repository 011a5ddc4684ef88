#pragma once
// Renderers draw their object with a list of materials, one per part of the
// mesh. Skinned renderers are the multi-part models whose parts move (the
// robots, the transformation rigs).
#include "platform/engine/behaviour.h"
#include "platform/render/material.h"

namespace ss {

class Renderer : public Behaviour {
 public:
  MaterialList materials;
  std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials[0]; }
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

}  // namespace ss
