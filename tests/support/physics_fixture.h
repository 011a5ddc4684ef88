/*
 * Gives contact tests boxes to collide and a written record of what happened. A test makes boxes
 * through the fixture, adds a ContactLog to the object it follows, advances with Steps and
 * compares the strings gathered. The log only borrows the vector, so the test must keep it alive
 * for as long as callbacks can arrive.
 */
#pragma once
// A world with physics, stepped one physics step (0.02 s) per frame, and a
// behaviour that logs the contacts it is told about.
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "support/world_fixture.h"

namespace ss::testing {

class PhysicsTest : public WorldTest {
 protected:
  static constexpr double kStep = 0.02;
  PhysicsSystem* physics = world.AddSystem(std::make_unique<PhysicsSystem>(world));

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }

  // Collider only, with no Rigidbody; DynamicBox builds on this and adds one.
  GameObject* Box(const std::string& name, const glm::vec3& at, const glm::vec3& size = glm::vec3(1)) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>(size);
    return o;
  }
  // Centre at -0.5 and height 1 put the top face at y = 0, so a unit box rests with its centre at
  // 0.5.
  GameObject* Floor() { return Box("floor", {0, -0.5f, 0}, {100, 1, 100}); }
  GameObject* DynamicBox(const std::string& name, const glm::vec3& at, float mass = 1) {
    GameObject* o = Box(name, at);
    o->AddComponent<Rigidbody>(mass);
    return o;
  }
};

// Logs "object:Hook:other" for every contact callback it receives.
class ContactLog : public Behaviour {
 public:
  explicit ContactLog(std::vector<std::string>* log) : log_(log) {}
  void OnCollisionEnter(const Collision& c) override {
    Write("CollisionEnter", c.gameObject ? c.gameObject->name : "?");
    // Only an enter updates last; an exit leaves the earlier contact in it.
    last = c;
  }
  void OnCollisionExit(const Collision& c) override { Write("CollisionExit", c.gameObject ? c.gameObject->name : "?"); }
  void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { Write("TriggerExit", other.gameObject().name); }

  Collision last;

 private:
  void Write(const char* hook, const std::string& other) {
    log_->push_back(gameObject().name + ":" + hook + ":" + other);
  }
  std::vector<std::string>* log_;
};

}  // namespace ss::testing
