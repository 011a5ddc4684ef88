#pragma once
// Base of everything a weak reference can point at (scene objects and their
// components). Each object carries a life token; weak references watch the
// token, so they read empty the moment the object is destroyed, even while
// its memory is still parked until the end of the frame.
#include <memory>

namespace ss {

class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::weak_ptr<char> LifeHandle() const { return life_; }
  bool Alive() const { return life_ != nullptr; }

 private:
  friend class World;
  void EndLife() { life_.reset(); }

  std::shared_ptr<char> life_;
};

}  // namespace ss
