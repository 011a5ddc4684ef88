#pragma once
// The city, generated from a fixed seed: a grid of roads with lane markings,
// kerbed blocks of buildings (each a scene object tagged "Buildings"), parks
// with trees, and street lamps. Everything that never moves is merged into
// one mesh per material and district, so the whole city draws in a few
// dozen calls. The same seed always gives the same city.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/bounds.h"

namespace ss {
class GameObject;
class Transform;
}  // namespace ss

namespace look {

struct CityOptions {
  uint32_t seed = 7;
  int blocksX = 6, blocksZ = 6;
  float block = 44;      // a block's side, metres, kerb to kerb
  float road = 12;       // road width
  float clearRadius = 0; // no buildings this close to the centre (a plaza, an arena)
  float heightScale = 1; // building heights, times this
  bool batch = true;     // merge the static meshes
  // Merged meshes per square district of this side (0: one per material for
  // the whole city). Larger districts mean fewer draw calls, smaller ones
  // more of the city culled when it is off screen.
  float batchCell = 0;
};

struct City {
  ss::GameObject* root = nullptr;
  std::vector<ss::GameObject*> buildings;  // tagged "Buildings"; each has its box in `buildingBoxes`
  std::vector<ss::Bounds> buildingBoxes;   // world space, for colliders
  // Closed loops along the right-hand lane around each block, for traffic.
  std::vector<std::vector<glm::vec3>> trafficLoops;
  std::vector<glm::vec3> parkSpots;        // open ground for spawns and props
  ss::Bounds bounds;
  int objects = 0;                         // scene objects with a renderer, before merging
  int batches = 0;                         // renderers after merging
};

City BuildCity(const CityOptions& options, ss::Transform* parent = nullptr);

}  // namespace look
