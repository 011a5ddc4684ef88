#pragma once
// The Bullet world behind PhysicsSystem, and the bookkeeping between scene
// components and Bullet objects. Components register while they are active;
// Bullet objects are (re)built lazily, before the next step or query, so
// that settings made right after adding a component are honoured.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/bullet/contacts.h"
#include "platform/physics/bullet/slots.h"
#include "platform/physics/physics.h"

namespace ss {
class Collider;
class Component;
class Rigidbody;
class World;
}  // namespace ss

namespace ss::physics_detail {

class Simulation;
// The simulation of the world `c` lives in; nullptr when it has no physics.
Simulation* SimulationOf(const Component& c);

class Simulation {
 public:
  explicit Simulation(World& world);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // Registration, from the components' OnEnable/OnDisable and setters.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderShapeChanged(Collider& c);
  void ColliderRoleChanged(Collider& c);  // trigger flag
  void ColliderMaterialChanged(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void BodySettingsChanged(Rigidbody& rb);
  // The Bullet body of `rb`, built now if it is still pending; nullptr
  // while it is not in a simulation.
  static btRigidBody* BodyOf(const Rigidbody& rb);

  void Step(double dt);
  void Flush();           // build what is pending
  void SyncTransforms();  // take in transforms moved by code

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g);

  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit* hit, bool hitTriggers);
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     uint32_t layerMask, bool hitTriggers);

 private:
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };

  BodySlot* NewBody(BodyKind kind);
  void DeleteBody(BodySlot* b);
  void MarkDirty(BodySlot* b);
  void Place(ColliderSlot& s);    // put a collider on the right carrier
  void Unplace(ColliderSlot& s);  // take it off its carrier
  Rigidbody* NearestBody(const Collider& c) const;
  void ReplaceBelow(Rigidbody& rb);  // colliders under a new body move onto it
  void Rebuild(BodySlot& b);
  void RebuildRigid(BodySlot& b);
  void RebuildLone(BodySlot& b);
  bool EnsureShape(ColliderSlot& s);
  void ApplyMotion(BodySlot& b);
  void ApplySurface(BodySlot& b);
  btTransform ShapePose(const ColliderSlot& s) const;
  void MoveLone(BodySlot& b);
  bool SyncChildren(BodySlot& b, std::vector<ColliderSlot*>& moved);
  void WriteBack();
  void AddToWorld(BodySlot& b);
  void RemoveFromWorld(BodySlot& b);

  World& world_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_;
  PairFilter filter_;
  glm::vec3 gravity_;

  std::vector<std::unique_ptr<ColliderSlot>> colliders_;
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::vector<BodySlot*> dirty_;
  // Shapes replaced or dropped since the last build; Bullet may still hold them.
  std::vector<std::unique_ptr<btCollisionShape>> retired_;
  std::vector<std::shared_ptr<const void>> retiredData_;
  uint32_t nextColliderId_ = 1;
  ContactTracker contacts_;
};

}  // namespace ss::physics_detail
