#pragma once
// A component belongs to exactly one scene object for its whole life.
#include "platform/engine/object.h"

namespace ss {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

}  // namespace ss
