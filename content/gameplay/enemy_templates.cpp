// Enemy templates by name, as the level tables name them. Each is a tagged
// body with hit points; flyers carry their flying body as child 0, which
// leaves the spawn marker once created.
#include "content/gameplay/gameplay_build.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/kits/shooter/shooter_health.h"

using namespace ss;

namespace {
void Enemy(const std::string& name, const std::string& tag, float health, bool flying) {
  Templates::Register(name, [name, tag, health, flying] {
    GameObject* root = CreateObject(name);
    root->tag = flying ? "Untagged" : tag;
    GameObject* body = flying ? CreateObject("Flyer", &root->transform()) : root;
    body->tag = tag;
    auto* h = body->AddComponent<ShooterHealth>();
    h->health = h->maxHealth = health;
    if (flying) body->transform().SetLocalPosition({0, 40, 0});
    return root;
  });
}
}  // namespace

void RegisterEnemyTemplates() {
  Enemy("soldier", "Enemy", 100, false);
  Enemy("raptor", "raptor", 300, false);
  Enemy("gun_post", "Enemy", 150, false);
  Enemy("enemy_vehicle", "Enemy", 200, false);
  Enemy("tank", "tank", 500, false);
  Enemy("helicopter", "EnemyHeli", 250, true);
  Enemy("gunship", "EnemyHeli", 350, true);
  Enemy("drone", "EnemyHeli", 120, true);
}
