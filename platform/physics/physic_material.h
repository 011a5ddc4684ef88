#pragma once
// How a collider's surface answers a contact. Shared between colliders; a
// collider without one uses the defaults below. Values are read when the
// material is given to a collider, so change them before handing it out.
#include <string>

namespace ss {

struct PhysicMaterial {
  std::string name;
  float bounciness = 0;   // 0 keeps nothing of the impact speed, 1 keeps all of it
  float friction = 0.6f;  // both surfaces' values are averaged
};

}  // namespace ss
