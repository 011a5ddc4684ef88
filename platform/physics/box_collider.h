#pragma once
// A box, `size` edge to edge, centred on `center` in its object's space.
#include "platform/physics/collider.h"

namespace ss {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const glm::vec3& size = glm::vec3(1), const glm::vec3& center = glm::vec3(0))
      : size_(size), center_(center) {}

  const glm::vec3& size() const { return size_; }
  const glm::vec3& center() const { return center_; }
  void SetSize(const glm::vec3& s) { Reshape(size_, s); }
  void SetCenter(const glm::vec3& c) { Reshape(center_, c); }

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    s.center = center_;
    return s;
  }

 private:
  glm::vec3 size_;
  glm::vec3 center_;
};

}  // namespace ss
