/*
 * Lays out a grid of blocks and roads centred on the origin and fills it from one seeded random
 * stream. BuildCity draws the roads, then walks the blocks in a fixed order, turning each into
 * bare grass, a park or a group of buildings. Helpers add shapes to a mesh builder, and Piece
 * turns a finished builder into a scene object and counts it. Since the blocks share one stream,
 * an extra or missing roll in one changes what comes after it.
 */
#include "content/look/city.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/look/materials.h"
#include "content/look/textures.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batch.h"

namespace look {

namespace {

using glm::vec3;

// The city's own random stream, so that generating it never changes the
// game's rolls.
class Rng {
 public:
  // Adding 1 turns seed 0 into state 1; a state of 0 would stay 0 through the shifts and give the
  // same number for ever.
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ & 0xffffff) / static_cast<float>(0xffffff);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
  // Next() can return exactly 1, so Pick(7) could reach 7; the min brings that back to 6, the last
  // index.
  int Pick(int n) { return std::min(n - 1, static_cast<int>(Next() * static_cast<float>(n))); }

 private:
  uint32_t s_;
};

struct Materials {
  std::shared_ptr<ss::Material> asphalt, sidewalk, facade, roof, grass, props, lamps;
};

const Materials& CityMaterials() {
  // Built on the first call and shared by later cities, so pieces with the same surface hold the
  // same material object. The values follow the order of the fields in Materials.
  static const Materials m{Textured("asphalt", Asphalt(), {1, 1, 1}, 0.25f), Textured("sidewalk", Sidewalk(), {1, 1, 1}, 0.1f),
                           Textured("facade", Facade(), {1, 1, 1}, 0.45f), Paint("roof", {0.32f, 0.32f, 0.34f}, 0.1f),
                           Textured("grass", Grass(), {1, 1, 1}, 0.05f), Paint("props", {1, 1, 1}, 0.2f),
                           Glow("street lamps", {1.0f, 0.85f, 0.55f}, 1.3f)};
  return m;
}

ss::GameObject* Piece(const std::string& name, ss::Transform* parent, const ss::MeshBuilder& b, ss::MaterialList materials,
                      City& city) {
  ss::GameObject* o = ss::CreateObject(name, parent);
  auto* r = o->AddComponent<ss::MeshRenderer>();
  r->mesh = b.Build(name);
  r->materials = std::move(materials);
  ++city.objects;
  return o;
}

const vec3 kWallTints[] = {{0.95f, 0.92f, 0.85f}, {0.85f, 0.72f, 0.6f}, {0.7f, 0.75f, 0.8f}, {0.9f, 0.85f, 0.7f},
                           {0.75f, 0.55f, 0.45f}, {0.6f, 0.65f, 0.7f},  {0.92f, 0.9f, 0.92f}};

// `center` is the middle of the footprint at ground level, so boxes are raised by half their
// height. The tower roll is drawn only when the height is over 30, so a change of heights also
// shifts the rolls of later buildings.
void Building(City& city, ss::Transform* parent, Rng& rng, vec3 center, vec3 size, int index) {
  const Materials& m = CityMaterials();
  ss::MeshBuilder b;
  vec3 tint = kWallTints[rng.Pick(7)];
  b.Slot(0).UvScale(0.15f).Tint(tint).Box(center + vec3(0, size.y / 2, 0), size);
  // Roof: a slab, a stair house, units and tanks.
  b.Slot(1).UvScale(1).Tint(vec3(1)).Box(center + vec3(0, size.y + 0.15f, 0), {size.x - 0.6f, 0.3f, size.z - 0.6f});
  b.Slot(1).Tint(tint * 0.9f).Box(center + vec3(0, size.y + 0.6f, 0), {size.x + 0.2f, 0.5f, 0.3f});  // parapet
  if (rng.Next() < 0.7f) b.Slot(1).Tint(vec3(0.8f)).Box(center + vec3(size.x * 0.2f, size.y + 1.4f, -size.z * 0.15f), {3, 2.5f, 3});
  if (rng.Next() < 0.5f) b.Slot(1).Tint(vec3(0.55f, 0.45f, 0.35f)).Cylinder(center + vec3(-size.x * 0.25f, size.y + 2.0f, size.z * 0.2f), 1.2f, 2.6f, 8, {0, 0, 0});
  // Tall ones get a setback tower.
  if (size.y > 30 && rng.Next() < 0.6f) {
    vec3 top(size.x * 0.6f, size.y * 0.3f, size.z * 0.6f);
    b.Slot(0).UvScale(0.15f).Tint(tint * 0.95f).Box(center + vec3(0, size.y + top.y / 2, 0), top);
    b.Slot(1).UvScale(1).Tint(vec3(0.9f)).Box(center + vec3(0, size.y + top.y + 0.15f, 0), top - vec3(0.4f, -0.3f, 0.4f));
  }
  ss::GameObject* o = Piece("Building " + std::to_string(index), parent, b, {m.facade, m.roof}, city);
  o->tag = "Buildings";
  city.buildings.push_back(o);
  // The box covers the main body only, from the ground to size.y; roof units and the tower rise
  // above it. It is pushed right after the object, so both lists keep the same index.
  ss::Bounds box;
  box.Add(center - vec3(size.x / 2, 0, size.z / 2));
  box.Add(center + vec3(size.x / 2, size.y, size.z / 2));
  city.buildingBoxes.push_back(box);
}

void Tree(ss::MeshBuilder& b, vec3 at, float h, Rng& rng) {
  b.Tint(vec3(0.42f, 0.3f, 0.2f)).Cylinder(at + vec3(0, h * 0.25f, 0), 0.18f, h * 0.5f, 6, {0, 0, 0});
  vec3 leaf = vec3(0.25f, 0.5f, 0.2f) * rng.Range(0.85f, 1.15f);
  if (rng.Next() < 0.5f) {
    b.Tint(leaf).Cone(at + vec3(0, h * 0.35f, 0), h * 0.3f, h * 0.45f, 7);
    b.Tint(leaf * 1.1f).Cone(at + vec3(0, h * 0.6f, 0), h * 0.22f, h * 0.4f, 7);
  } else {
    b.Tint(leaf).Sphere(at + vec3(0, h * 0.7f, 0), vec3(h * 0.32f), 3, 6);
  }
}

// `facing` is in radians, 0 being +z. The 1.6 arm is centred 0.8 out, so it starts at the pole.
// Heads go to their own builder because they use the glowing material.
void Lamp(ss::MeshBuilder& poles, ss::MeshBuilder& heads, vec3 at, float facing) {
  poles.Tint(vec3(0.25f)).Cylinder(at + vec3(0, 3.5f, 0), 0.1f, 7, 6, {0, 0, 0});
  vec3 dir(std::sin(facing), 0, std::cos(facing));
  poles.Tint(vec3(0.25f)).Box(at + vec3(0, 7, 0) + dir * 0.8f, {0.1f, 0.1f, 1.6f}, {0, glm::degrees(facing), 0});
  heads.Box(at + vec3(0, 6.85f, 0) + dir * 1.5f, {0.35f, 0.15f, 0.6f}, {0, glm::degrees(facing), 0});
}

}  // namespace

City BuildCity(const CityOptions& o, ss::Transform* parent) {
  City city;
  Rng rng(o.seed);
  const Materials& m = CityMaterials();
  city.root = ss::CreateObject("City", parent);
  ss::Transform* root = &city.root->transform();
  const float pitch = o.block + o.road;
  const float spanX = pitch * static_cast<float>(o.blocksX) + o.road, spanZ = pitch * static_cast<float>(o.blocksZ) + o.road;
  const vec3 corner(-spanX / 2, 0, -spanZ / 2);

  // Roads: the ones along x run the whole way; those along z fill in between.
  ss::MeshBuilder roads;
  roads.UvScale(1.0f / o.road);
  for (int j = 0; j <= o.blocksZ; ++j) {
    float z = corner.z + o.road / 2 + pitch * static_cast<float>(j);
    roads.Box({0, -0.05f, z}, {spanX, 0.1f, o.road});
  }
  for (int i = 0; i <= o.blocksX; ++i)
    for (int j = 0; j < o.blocksZ; ++j) {
      float x = corner.x + o.road / 2 + pitch * static_cast<float>(i);
      float z = corner.z + o.road + o.block / 2 + pitch * static_cast<float>(j);
      // Only as long as a block, so it ends where the cross roads begin and no two surfaces
      // overlap. The quarter turn lays its length along z.
      roads.Box({x, -0.05f, z}, {o.block, 0.1f, o.road}, {0, 90, 0});
    }
  Piece("Roads", root, roads, {m.asphalt}, city);

  int buildingIndex = 0;
  for (int i = 0; i < o.blocksX; ++i)
    for (int j = 0; j < o.blocksZ; ++j) {
      vec3 c = corner + vec3(o.road + o.block / 2 + pitch * static_cast<float>(i), 0, o.road + o.block / 2 + pitch * static_cast<float>(j));
      // Measured to the block's centre. At the default radius 0 the limit is 22: a 6 by 6 grid has
      // its nearest centres 39.6 away and loses none, while a 5 by 5 grid has a block at the very
      // centre, which is cleared.
      bool clear = glm::length(glm::vec2(c.x, c.z)) < o.clearRadius + o.block * 0.5f;
      bool park = !clear && rng.Next() < 0.18f;
      std::string n = std::to_string(i) + "," + std::to_string(j);

      // The kerbed block, grass for parks.
      ss::MeshBuilder ground;
      ground.UvScale(0.5f).Box(c + vec3(0, 0.08f, 0), {o.block, 0.16f, o.block});
      Piece("Block " + n, root, ground, {park || clear ? m.grass : m.sidewalk}, city);
      if (clear) continue;

      // Lamps at the corners, facing the road.
      ss::MeshBuilder poles, heads;
      for (int k = 0; k < 4; ++k) {
        float sx = k % 2 ? 1.0f : -1.0f, sz = k / 2 ? 1.0f : -1.0f;
        Lamp(poles, heads, c + vec3(sx * (o.block / 2 - 1), 0.16f, sz * (o.block / 2 - 1)), std::atan2(sx, sz));
      }
      Piece("Lamps " + n, root, poles, {m.props}, city);
      Piece("Lamp heads " + n, root, heads, {m.lamps}, city);

      if (park) {
        ss::MeshBuilder trees;
        int count = 6 + rng.Pick(6);
        for (int t = 0; t < count; ++t) {
          vec3 at = c + vec3(rng.Range(-0.4f, 0.4f) * o.block, 0.16f, rng.Range(-0.4f, 0.4f) * o.block);
          Tree(trees, at, rng.Range(5, 9), rng);
        }
        Piece("Park " + n, root, trees, {m.props}, city);
        city.parkSpots.push_back(c + vec3(0, 0.16f, 0));
        continue;
      }
      // Two to four buildings, set back from the kerb.
      int rows = 1 + rng.Pick(2), cols = 1 + rng.Pick(2);
      float cw = (o.block - 6) / static_cast<float>(cols), cd = (o.block - 6) / static_cast<float>(rows);
      for (int a = 0; a < cols; ++a)
        for (int b = 0; b < rows; ++b) {
          vec3 at = c + vec3(-o.block / 2 + 3 + cw * (static_cast<float>(a) + 0.5f), 0.16f, -o.block / 2 + 3 + cd * (static_cast<float>(b) + 0.5f));
          float dist = glm::length(glm::vec2(c.x, c.z));
          // Goes from 2.5 at the centre towards 1 far out; 120 away it is about 1.55. It uses the
          // block's centre, so buildings in one block share it.
          float tall = 1 + 1.5f * std::exp(-dist / 120.0f);  // the centre grows taller
          // Taking 1 to 4 off the cell keeps at least 1 between neighbours: a cell 19 wide holds a
          // building of 15 to 18.
          vec3 size(cw - rng.Range(1, 4), rng.Range(8, 32) * tall * o.heightScale, cd - rng.Range(1, 4));
          Building(city, root, rng, at, size, buildingIndex++);
        }
      // Street trees along one side.
      ss::MeshBuilder trees;
      for (int t = 0; t < 3; ++t) Tree(trees, c + vec3(-o.block / 2 + 1.2f, 0.16f, -o.block / 3 + o.block / 3 * static_cast<float>(t)), 4.5f, rng);
      Piece("Street trees " + n, root, trees, {m.props}, city);

      // A traffic loop round the block, keeping right.
      float r = o.block / 2 + o.road * 0.25f;
      city.trafficLoops.push_back({c + vec3(-r, 0, -r), c + vec3(-r, 0, r), c + vec3(r, 0, r), c + vec3(r, 0, -r)});
    }

  city.bounds.Add(corner);
  city.bounds.Add(-corner + vec3(0, 60, 0));
  // Runs after the last piece so that the whole city is there to merge; `batches` stays 0 when
  // merging is off.
  if (o.batch) city.batches = ss::CombineStatic(*city.root, o.batchCell).batches;
  return city;
}

}  // namespace look
