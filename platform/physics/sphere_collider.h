#pragma once
// A ball of `radius` around `center`; scaled by the largest axis of its object.
#include "platform/physics/collider.h"

namespace ss {

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, const glm::vec3& center = glm::vec3(0))
      : radius_(radius), center_(center) {}

  float radius() const { return radius_; }
  const glm::vec3& center() const { return center_; }
  void SetRadius(float r) { Reshape(radius_, r); }
  void SetCenter(const glm::vec3& c) { Reshape(center_, c); }

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    s.center = center_;
    return s;
  }

 private:
  float radius_;
  glm::vec3 center_;
};

}  // namespace ss
