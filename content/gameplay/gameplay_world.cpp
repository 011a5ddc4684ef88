// The world a level plays in: the sun and sky, the city around the start
// plaza, the ground and building colliders, and the navigation mesh built
// from them.
#include "content/gameplay/gameplay_build.h"
#include "content/look/city.h"
#include "content/look/environments.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_system.h"
#include "platform/physics/box_collider.h"
#include "platform/render/light.h"

using namespace ss;

namespace {

void AddBox(GameObject* parent, const std::string& name, const Bounds& box) {
  GameObject* o = MakeObject(name, parent);
  o->transform().SetPosition(box.center());
  o->AddComponent<BoxCollider>(box.size());
}

}  // namespace

void BuildWorld(GamePlayBuild& b) {
  GameObject* sun = MakeObject("Sun", nullptr);
  sun->AddComponent<Light>();
  // The day sky; the environment chooser of the level's generator may pick
  // another when it wakes.
  look::ApplyEnvironment(look::kDay, sun->GetComponent<Light>());

  look::CityOptions options;
  options.clearRadius = 45;  // the plaza where the player starts and the arenas fight
  look::City city = look::BuildCity(options);
  b.city = city.root;

  GameObject* colliders = MakeObject("CityColliders", city.root);
  Bounds ground = city.bounds;
  ground.min.y = -1;
  ground.max.y = 0;
  AddBox(colliders, "Ground", ground);
  for (size_t i = 0; i < city.buildingBoxes.size(); ++i) AddBox(colliders, "Building" + std::to_string(i), city.buildingBoxes[i]);

  if (auto* nav = World::Current().GetSystem<NavMeshSystem>()) nav->BuildFromScene();
}
