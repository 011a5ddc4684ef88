#pragma once
// A test city: a square grid of blocks (buildings) with streets between and
// around them, on a ground slab, with its corner at the origin.
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"

namespace ss::testing {

struct GridCity {
  int blocks = 3;      // per side
  float block = 20;    // edge of a block
  float street = 8;    // width of a street
  float height = 10;   // of the buildings

  float side() const { return blocks * (block + street) + street; }
  // The middle of the crossing of the i-th street along x and the j-th along z.
  glm::vec3 Crossing(int i, int j) const {
    return {i * (block + street) + street / 2, 0, j * (block + street) + street / 2};
  }
  glm::vec3 BlockCenter(int i, int j) const {
    return {street + i * (block + street) + block / 2, height / 2, street + j * (block + street) + block / 2};
  }
  bool InsideBlock(const glm::vec3& p, float margin = 0) const {
    for (int i = 0; i < blocks; ++i)
      for (int j = 0; j < blocks; ++j) {
        glm::vec3 c = BlockCenter(i, j);
        if (std::abs(p.x - c.x) < block / 2 - margin && std::abs(p.z - c.z) < block / 2 - margin) return true;
      }
    return false;
  }

  NavMeshSource Source() const {
    NavMeshSource src;
    src.AddBox(glm::mat4(1), {side() / 2, -0.5f, side() / 2}, {side(), 1, side()});
    for (int i = 0; i < blocks; ++i)
      for (int j = 0; j < blocks; ++j) src.AddBox(glm::mat4(1), BlockCenter(i, j), {block, height, block});
    return src;
  }

  // The same city as static colliders.
  void Build(World& world) const {
    GameObject* ground = world.CreateObject("ground");
    ground->transform().SetPosition({side() / 2, -0.5f, side() / 2});
    ground->AddComponent<BoxCollider>(glm::vec3(side(), 1, side()));
    for (int i = 0; i < blocks; ++i)
      for (int j = 0; j < blocks; ++j) {
        GameObject* b = world.CreateObject("block " + std::to_string(i) + "," + std::to_string(j));
        b->tag = "Buildings";
        b->transform().SetPosition(BlockCenter(i, j));
        b->AddComponent<BoxCollider>(glm::vec3(block, height, block));
      }
  }
};

}  // namespace ss::testing
