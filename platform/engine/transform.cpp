/*
 * Stores placement relative to the parent and derives world values on demand. The local setters
 * end in MarkDirty, which invalidates the whole subtree; localToWorld then rebuilds a matrix when
 * it is next read, pulling in the parents' matrices first. World setters convert into the parent's
 * space and go through the local ones. SetParent changes both ends of the parent-child link before
 * telling the scene object.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/engine/game_object.h"

namespace ss {

Transform& Component::transform() const { return owner_->transform(); }

void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  // Descends even into children that are already dirty, because their versions must rise for each
  // change.
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& r) {
  // Keeps the quaternion at unit length, so rounding does not build up over repeated Rotate calls.
  localRotation_ = glm::normalize(r);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(glm::quat(glm::radians(degrees)));
}

const glm::mat4& Transform::localToWorld() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    // Scale applies first, then rotation, then translation, then the parent. A local point 1 with
    // scale 2 and position 5 on the same axis lands at 7 in the parent's space.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

glm::quat Transform::rotation() const {
  // Composed from quaternions instead of taken from the matrix, where scale would be mixed in.
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const glm::quat& r) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetPosition(p);
  SetRotation(r);
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
  SetLocalRotation(localRotation_ * glm::quat(glm::radians(localEulerDegrees)));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
  glm::vec3 dir = worldPoint - position();
  // The points practically coincide and give no direction, so the present rotation stays. Further
  // down, a direction within about 2.6 degrees of the up axis (dot above 0.999) switches to +Z as
  // up, since parallel vectors cannot define a roll.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // Our forward is +Z, so look along dir with +Z rather than GL's -Z.
  glm::vec3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.999f ? glm::vec3(0, 0, 1) : up;
  SetRotation(glm::quatLookAtLH(dir, u));
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// For "body/gun" this picks the direct child body, then gun among its children. The first match
// wins among siblings of equal name; a missing part or an empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->gameObject().name == head) {
        next = c;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

// Counts a transform as its own child, which SetParent's cycle check can rely on.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Removes the link on both sides and keeps the order of the remaining siblings. Marks nothing
// dirty; SetParent does that once the new parent is in place.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // World placement must be read before the links change, since it is derived through the old
  // parent.
  glm::vec3 pos = position();
  glm::quat rot = rotation();
  glm::vec3 scale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // A world scale of 3 under a parent scale of 2 gives a local scale of 1.5.
    localScale_ = scale / glm::max(ps, glm::vec3(1e-6f));
    localRotation_ = newParent ? glm::normalize(glm::inverse(newParent->rotation()) * rot) : rot;
    localPosition_ = newParent ? glm::vec3(newParent->worldToLocal() * glm::vec4(pos, 1.0f)) : pos;
  }
  MarkDirty();
  // Comes last because it may run activation callbacks, which should see the finished hierarchy
  // and placement.
  gameObject().OnParentChanged();
}

}  // namespace ss
