/*
 * Builds a scene object around its transform and keeps the cached active state in step with the
 * flags, scene and ancestors. SetActive and OnParentChanged both end in RefreshActive, which tells
 * the world of a change and then walks down the children.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/behaviour.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace ss {

GameObject::GameObject(World& world, Scene* scene, std::string objectName)
    : name(std::move(objectName)), world_(&world), scene_(scene) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->owner_ = this;
  components_.push_back(std::move(t));
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_->OnComponentAttached(*this, ref);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::OnParentChanged() {
  Transform* p = transform_->parent();
  if (p) scene_ = p->gameObject().scene_;
  RefreshActive();
}

void GameObject::RefreshActive() {
  const Transform* p = transform_->parent();
  bool now = activeSelf_ && !destroying_ && scene_ && scene_->live &&
             (p ? p->gameObject().activeInHierarchy_ : true) && !building_;
  // An unchanged result ends the walk, since children depend on this object only through this
  // flag.
  if (now == activeInHierarchy_) return;
  // Stored before the callbacks, so code they run reads the new state and a nested refresh
  // compares against it.
  activeInHierarchy_ = now;
  if (now)
    world_->ActivateComponents(*this);
  else
    world_->DeactivateComponents(*this);
  // A callback above may have flipped us back; children follow what holds now.
  std::vector<Transform*> kids = transform_->children();
  for (Transform* c : kids)
    if (c->Alive()) c->gameObject().RefreshActive();
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

}  // namespace ss
