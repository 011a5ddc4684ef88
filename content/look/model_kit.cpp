/*
 * Collects named parts and their shapes, then builds a tree of transforms and one skinned mesh
 * moved by them. A part must be added before On is called for it, and Build can be repeated, as it
 * changes nothing in the kit.
 */
#include "content/look/model_kit.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/renderer.h"

namespace look {

int ModelKit::AddPart(const std::string& name, glm::vec3 pivot, int parent) {
  parts_.push_back({name, pivot, parent});
  return static_cast<int>(parts_.size()) - 1;
}

ss::MeshBuilder& ModelKit::On(int part) {
  // Moves shapes from model space to the pivot, and clears the last part's tint.
  builder_.Part(part).Place(glm::translate(glm::mat4(1), -parts_[static_cast<size_t>(part)].pivot)).Tint(glm::vec3(1));
  return builder_;
}

ModelKit::Built ModelKit::Build(const std::string& name, ss::MaterialList materials, ss::Transform* parent) const {
  Built b;
  b.root = ss::CreateObject(name, parent);
  for (const Part& p : parts_) {
    // Reads a parent already built in this loop, so a parent's index must be lower than its
    // child's.
    ss::Transform* up = p.parent >= 0 ? b.parts[static_cast<size_t>(p.parent)] : &b.root->transform();
    glm::vec3 base = p.parent >= 0 ? parts_[static_cast<size_t>(p.parent)].pivot : glm::vec3(0);
    ss::GameObject* o = ss::CreateObject(p.name, up);
    // Pivots are in model space, so the parent's is taken off.
    o->transform().SetLocalPosition(p.pivot - base);
    b.parts.push_back(&o->transform());
  }
  ss::GameObject* body = ss::CreateObject(name + " mesh", &b.root->transform());
  b.renderer = body->AddComponent<ss::SkinnedMeshRenderer>();
  b.renderer->mesh = builder_.Build(name);
  b.renderer->materials = std::move(materials);
  for (ss::Transform* t : b.parts) b.renderer->parts.emplace_back(t);
  return b;
}

}  // namespace look
