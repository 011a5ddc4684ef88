/*
 * Describes a capsule as plain numbers that the simulation reads back through shape(). The setters
 * go through Reshape, which stores the value and then reports the change, so a shape() call made
 * in response already sees the new geometry.
 */
#pragma once
// A capsule along one local axis (0 x, 1 y, 2 z): `height` end to end, caps
// included, never shorter than its diameter.
#include "platform/physics/collider.h"

namespace ss {

class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2, int direction = 1,
                           const glm::vec3& center = glm::vec3(0))
      : radius_(radius), height_(height), direction_(direction), center_(center) {}

  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  const glm::vec3& center() const { return center_; }
  void SetRadius(float r) { Reshape(radius_, r); }
  void SetHeight(float h) { Reshape(height_, h); }
  void SetDirection(int axis) { Reshape(direction_, axis); }
  void SetCenter(const glm::vec3& c) { Reshape(center_, c); }

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    // An axis outside 0..2 falls back to y in the result: direction 3 yields axis 1, while
    // direction() still returns 3.
    s.axis = direction_ < 0 || direction_ > 2 ? 1 : direction_;
    s.center = center_;
    return s;
  }

 private:
  float radius_;
  float height_;
  int direction_;
  glm::vec3 center_;
};

}  // namespace ss
