// Enemy templates by name, as the level tables name them. Each is a tagged
// body with hit points; flyers carry their flying body as child 0, which
// leaves the spawn marker once created.
#include <functional>

#include "content/gameplay/gameplay_build.h"
#include "content/look/cast.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/shooter_health.h"

using namespace ss;

namespace {
using Model = std::function<GameObject*(Transform*)>;

// Registers a factory under the name. The lambda copies every parameter, so it can run after this
// call has returned.
void Enemy(const std::string& name, const std::string& tag, float health, bool flying, Model model) {
  Templates::Register(name, [name, tag, health, flying, model] {
    GameObject* root = CreateObject(name);
    // A flyer's root stays untagged and its tag goes on the child that has the hit points, so a
    // search by tag finds the body and not the marker. For a ground enemy root and body are the
    // same object.
    root->tag = flying ? "Untagged" : tag;
    GameObject* body = flying ? CreateObject("Flyer", &root->transform()) : root;
    body->tag = tag;
    auto* h = body->AddComponent<ShooterHealth>();
    h->health = h->maxHealth = health;
    // Only the child is raised, by 40 units; the root stays at the spawn position.
    if (flying) body->transform().SetLocalPosition({0, 40, 0});
    model(&body->transform());
    return root;
  });
}
}  // namespace

// MakeLevel fetches these by name through Templates::Get, so renaming one means changing the level
// tables too.
void RegisterEnemyTemplates() {
  Enemy("soldier", "Enemy", 100, false, [](Transform* t) { return look::BuildSoldier(t); });
  Enemy("raptor", "raptor", 300, false, [](Transform* t) { return look::BuildRaptor(t); });
  Enemy("gun_post", "Enemy", 150, false, [](Transform* t) { return look::BuildGunPost(t); });
  Enemy("enemy_vehicle", "Enemy", 200, false, [](Transform* t) { return look::BuildEnemyVehicle(t); });
  Enemy("tank", "tank", 500, false, [](Transform* t) { return look::BuildTank(t); });
  Enemy("helicopter", "EnemyHeli", 250, true, [](Transform* t) { return look::BuildHelicopter(t); });
  // The scale goes on the object the builder returns, so the flying body keeps its own scale and
  // height.
  Enemy("gunship", "EnemyHeli", 350, true, [](Transform* t) {
    GameObject* heli = look::BuildHelicopter(t);
    heli->transform().SetLocalScale(glm::vec3(1.4f));
    return heli;
  });
  Enemy("drone", "EnemyHeli", 120, true, [](Transform* t) {
    GameObject* heli = look::BuildHelicopter(t);
    heli->transform().SetLocalScale(glm::vec3(0.6f));
    return heli;
  });
}
