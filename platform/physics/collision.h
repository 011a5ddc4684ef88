#pragma once
// What a behaviour is told about a collision: the other collider, its body
// and object, where the surfaces touched, and how fast they met. The handles
// read empty if the other side is destroyed while the callback runs.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace ss {

class Collider;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0};
  glm::vec3 normal{0};   // pointing from the other collider towards ours
  float separation = 0;  // negative while the surfaces overlap
};

struct Collision {
  Ref<Collider> collider;      // the other collider
  Ref<Rigidbody> rigidbody;    // its body, empty for a static collider
  Ref<GameObject> gameObject;  // its body's object, else the collider's own
  std::vector<ContactPoint> contacts;  // empty when the contact ends
  glm::vec3 relativeVelocity{0};       // the other's velocity minus ours just before they met; zero on exit

  Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

}  // namespace ss
