/*
 * Gives renderers private material copies, works out their world bounds and keeps the enabled ones
 * in a shared live list.
 */
#include "platform/render/renderer.h"

#include "platform/engine/game_object.h"

namespace ss {

// Returns null for an index out of range or an empty slot; a later call returns the copy already
// made.
std::shared_ptr<Material> Renderer::OwnMaterial(size_t i) {
  if (i >= materials.size()) return nullptr;
  if (owned_.size() < materials.size()) owned_.resize(materials.size(), false);
  if (!owned_[i] && materials[i]) {
    auto copy = std::make_shared<Material>(*materials[i]);
    copy->name += " (own)";
    materials[i] = std::move(copy);
    owned_[i] = true;
  }
  return materials[i];
}

Bounds Renderer::worldBounds() const {
  if (!mesh) return {};
  return mesh->bounds.Transformed(transform().localToWorld());
}

Bounds SkinnedMeshRenderer::worldBounds() const {
  if (!mesh) return {};
  Bounds out;
  for (size_t k = 0; k < mesh->partBounds.size(); ++k) {
    // Parts beyond the list, or whose reference is null, use the renderer's own transform.
    Transform* t = k < parts.size() ? parts[k].get() : nullptr;
    out.Add(mesh->partBounds[k].Transformed(t ? t->localToWorld() : transform().localToWorld()));
  }
  return out;
}

void Renderer::OnEnable() { live_.Add(this, liveSlot_); }
void Renderer::OnDisable() { live_.Remove(liveSlot_); }

}  // namespace ss
