#pragma once
// Builds a rigged low-poly model: named parts in a hierarchy, all drawn by
// one skinned renderer (one draw call per material however many parts move).
// Shapes are authored in model space; each part's transform sits at its
// pivot, so turning a part (a turret, a rotor, a leg) turns its shapes about
// that point.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"

namespace ss {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace ss

namespace look {

class ModelKit {
 public:
  // Adds a part; `parent` is an earlier part's index, or -1 for the root.
  int AddPart(const std::string& name, glm::vec3 pivot, int parent = -1);
  // The builder for shapes of `part`, in model space.
  ss::MeshBuilder& On(int part);
  ss::MeshBuilder& builder() { return builder_; }

  struct Built {
    ss::GameObject* root = nullptr;
    ss::SkinnedMeshRenderer* renderer = nullptr;
    std::vector<ss::Transform*> parts;
  };
  Built Build(const std::string& name, ss::MaterialList materials, ss::Transform* parent = nullptr) const;

 private:
  struct Part {
    std::string name;
    glm::vec3 pivot;
    int parent;
  };
  std::vector<Part> parts_;
  ss::MeshBuilder builder_;
};

}  // namespace look
