/*
 * Merges the meshes under a root into one mesh per material and grid cell. The first pass carries
 * vertices into the root's space and gathers them in groups; the second gives each group a child
 * object with its own renderer. Source renderers are disabled, not removed.
 */
#include "platform/render/static_batch.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/renderer.h"

namespace ss {

StaticBatchResult CombineStatic(GameObject& root, float cellSize) {
  struct Group {
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;
    bool castShadows = false;
  };
  using Key = std::tuple<Material*, int, int>;
  // Keyed by material identity, so equal but separate materials stay in separate batches.
  std::map<Key, Group> groups;
  StaticBatchResult result;
  glm::mat4 toRoot = root.transform().worldToLocal();

  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh || dynamic_cast<SkinnedMeshRenderer*>(r)) continue;  // moving parts stay apart
    const Mesh& src = *r->mesh;
    glm::mat4 m = toRoot * r->transform().localToWorld();
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    int cx = 0, cz = 0;
    if (cellSize > 0) {
      // A renderer goes whole into the cell holding its world bounds' centre, even if it overlaps
      // others. Floor keeps cells even across zero: with size 50, x = -10 lands in cell -1, not 0.
      // A cell size of 0 or less disables the grid.
      glm::vec3 c = r->worldBounds().center();
      cx = static_cast<int>(std::floor(c.x / cellSize));
      cz = static_cast<int>(std::floor(c.z / cellSize));
    }
    for (size_t s = 0; s < src.subMeshes.size() && s < r->materials.size(); ++s) {
      const auto& mat = r->materials[s];
      if (!mat) continue;
      Group& g = groups[{mat.get(), cx, cz}];
      if (!g.mesh) {
        g.material = mat;
        g.mesh = std::make_shared<Mesh>("static " + mat->name);
      }
      // One shadow caster makes the whole batch cast.
      g.castShadows = g.castShadows || r->castShadows;
      // Only the vertices this sub-mesh uses, remapped.
      std::map<uint32_t, uint32_t> remap;
      const SubMesh& sm = src.subMeshes[s];
      for (uint32_t k = 0; k < sm.indexCount; ++k) {
        uint32_t i = src.indices[sm.firstIndex + k];
        // The new index is the vertex's place in the group mesh; a repeated source index finds its
        // entry, so shared vertices stay shared.
        auto [it, fresh] = remap.try_emplace(i, static_cast<uint32_t>(g.mesh->vertices.size()));
        if (fresh) {
          Vertex v = src.vertices[i];
          v.position = glm::vec3(m * glm::vec4(v.position, 1));
          v.normal = glm::normalize(nm * v.normal);
          v.part = 0;
          g.mesh->vertices.push_back(v);
        }
        g.mesh->indices.push_back(it->second);
      }
    }
    // Left enabled, the source would be drawn on top of its batch.
    r->SetEnabled(false);
    ++result.sourceRenderers;
  }

  World& world = root.world();
  for (auto& [key, g] : groups) {
    // A group has a single material, so one sub-mesh spans all its indices.
    g.mesh->subMeshes = {{0, static_cast<uint32_t>(g.mesh->indices.size())}};
    g.mesh->RecalculateBounds();
    GameObject* o = world.CreateObject(g.mesh->name, &root.transform());
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = g.mesh;
    r->materials = {g.material};
    r->castShadows = g.castShadows;
    ++result.batches;
  }
  return result;
}

}  // namespace ss
