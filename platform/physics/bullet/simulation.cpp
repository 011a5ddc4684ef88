/*
 * Mirrors registered colliders and rigid bodies into a Bullet world and carries poses both ways
 * around each step. Registration puts a collider on a carrier, the slot of one Bullet object, and
 * queues that slot; Flush later builds what is queued. A step takes in transforms moved by code,
 * lets Bullet solve, writes the resulting poses back and then handles contacts. Stored transform
 * versions tell moves made by code from the simulation's own writes. Replaced shapes wait in the
 * retired lists until the queued rebuilds are done, because Bullet objects may still point at
 * them.
 */
#include "platform/physics/bullet/simulation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/shapes.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace ss::physics_detail {

namespace {

// Meeting surfaces average their values. Bullet multiplies them by default,
// which would leave a bouncy box dead on any plain floor.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

btVector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return {Has(c, x) ? 0.0f : 1.0f, Has(c, y) ? 0.0f : 1.0f, Has(c, z) ? 0.0f : 1.0f};
}

// Drag removes drag * dt of the velocity per step; Bullet's damping d keeps
// (1 - d)^dt of it.
btScalar DampingFor(float drag, double dt) {
  // With drag 1 and dt 0.02 a step should keep 0.98 of the velocity, so d = 1 - 0.98^50, about
  // 0.636, and Bullet's 0.364^0.02 gives 0.98 again. Once drag * dt reaches 1 nothing is kept, and
  // d is capped at 1.
  if (drag <= 0 || dt <= 0) return 0;
  double keep = 1.0 - drag * dt;
  if (keep <= 0) return 1;
  return static_cast<btScalar>(1.0 - std::pow(keep, 1.0 / dt));
}

// The absolute value of the dot product is compared because a quaternion and its negative describe
// the same rotation.
bool Near(const btTransform& a, const btTransform& b) {
  constexpr btScalar eps = 1e-6f;
  return (a.getOrigin() - b.getOrigin()).length2() < eps * eps &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < eps;
}

template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

}  // namespace

// ---- slots ---------------------------------------------------------------

bool BodySlot::dynamic() const { return kind == BodyKind::Rigid && !rigidbody->isKinematic(); }
// A Rigid slot has no lone collider and so is not a trigger itself; Place gives the triggers of a
// body Part slots of their own.
bool BodySlot::trigger() const { return lone && lone->collider->isTrigger(); }
Transform& BodySlot::transform() const {
  return kind == BodyKind::Rigid ? rigidbody->transform() : lone->collider->transform();
}

// Only a Rigid slot can be dynamic, and a Static slot has no rigidbody. A trigger on a kinematic
// body therefore meets scenery, but two scenery triggers ignore each other, as do two kinematic
// bodies without triggers.
bool PairWanted(const BodySlot& a, const BodySlot& b) {
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;  // a body never meets itself
  if (a.dynamic() || b.dynamic()) return true;
  return (a.trigger() || b.trigger()) && (a.rigidbody || b.rigidbody);
}

bool Simulation::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* a = static_cast<BodySlot*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
  auto* b = static_cast<BodySlot*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
  return a && b && PairWanted(*a, *b);
}

// ---- life ----------------------------------------------------------------

Simulation::Simulation(World& world)
    : world_(world),
      dispatcher_(&config_),
      dynamics_(&dispatcher_, &broadphase_, &solver_, &config_),
      gravity_(PhysicsSystem::kDefaultGravity) {
  dynamics_.setGravity(ToBt(gravity_));
  // Scenery is static; we refresh the bounds of what we move ourselves.
  dynamics_.setForceUpdateAllAabbs(false);
  // With this callback installed, Bullet asks it instead of doing its own group and mask test.
  dynamics_.getPairCache()->setOverlapFilterCallback(&filter_);
  // These two hooks are Bullet globals, so they apply to all Bullet worlds in the process, not
  // just this one.
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  gCalculateCombinedFrictionCallback = &AverageFriction;
}

Simulation::~Simulation() {
  // Objects must leave the Bullet world before the slots that own them are destroyed. Clearing the
  // slot pointers turns later calls from the components, such as RemoveCollider or RemoveBody,
  // into no-ops.
  for (auto& b : bodies_) {
    RemoveFromWorld(*b);
    if (b->kind == BodyKind::Rigid) b->rigidbody->slot_ = nullptr;
  }
  for (auto& c : colliders_) c->collider->slot_ = nullptr;
}

BodySlot* Simulation::NewBody(BodyKind kind) {
  auto b = std::make_unique<BodySlot>();
  b->kind = kind;
  b->index = bodies_.size();
  BodySlot* raw = b.get();
  bodies_.push_back(std::move(b));
  MarkDirty(raw);
  return raw;
}

// Frees the slot, so the pointer is dead afterwards; it has to leave the dirty queue first, or
// Flush would follow it. Removal swaps with the last entry: deleting index 1 of 4 moves slot 3 to
// index 1 and updates its stored index. The order of bodies_ therefore carries no meaning.
void Simulation::DeleteBody(BodySlot* b) {
  RemoveFromWorld(*b);
  if (b->dirty) EraseValue(dirty_, b);
  if (b->compound) retired_.push_back(std::move(b->compound));
  size_t i = b->index;
  std::swap(bodies_[i], bodies_.back());
  bodies_[i]->index = i;
  bodies_.pop_back();
}

void Simulation::MarkDirty(BodySlot* b) {
  if (b->dirty) return;
  b->dirty = true;
  dirty_.push_back(b);
}

// ---- registration --------------------------------------------------------

void Simulation::AddCollider(Collider& c) {
  if (c.slot_) return;
  auto s = std::make_unique<ColliderSlot>();
  s->collider = &c;
  s->id = nextColliderId_++;
  s->index = colliders_.size();
  c.slot_ = s.get();
  ColliderSlot& slot = *s;
  colliders_.push_back(std::move(s));
  Place(slot);
}

void Simulation::RemoveCollider(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  Unplace(*s);
  c.slot_ = nullptr;
  // A compound may still hold this shape until its body is rebuilt, so the shape is parked and not
  // freed here.
  if (s->shape) retired_.push_back(std::move(s->shape));
  if (s->keep) retiredData_.push_back(std::move(s->keep));
  size_t i = s->index;
  std::swap(colliders_[i], colliders_.back());
  colliders_[i]->index = i;
  colliders_.pop_back();
}

void Simulation::ColliderShapeChanged(Collider& c) {
  if (ColliderSlot* s = c.slot_) {
    s->shapeDirty = true;
    if (s->carrier) MarkDirty(s->carrier);
  }
}

void Simulation::ColliderRoleChanged(Collider& c) {
  if (ColliderSlot* s = c.slot_) {
    // Placing again is enough, since Place reads the trigger flag to choose between joining the
    // body and getting a separate object.
    Unplace(*s);
    Place(*s);
  }
}

void Simulation::ColliderMaterialChanged(Collider& c) {
  ColliderSlot* s = c.slot_;
  // A dirty carrier is skipped because its rebuild applies the surface anyway.
  if (s && s->carrier && s->carrier->object && !s->carrier->dirty) ApplySurface(*s->carrier);
}

void Simulation::AddBody(Rigidbody& rb) {
  if (rb.slot_) return;
  BodySlot* b = NewBody(BodyKind::Rigid);
  b->rigidbody = &rb;
  // The slot pointer must be set before ReplaceBelow, because NearestBody ignores bodies without
  // one.
  rb.slot_ = b;
  ReplaceBelow(rb);
}

void Simulation::RemoveBody(Rigidbody& rb) {
  BodySlot* b = rb.slot_;
  if (!b) return;
  // Cleared first so that NearestBody passes over this body when its colliders are placed again
  // below. The collider list is copied because DeleteBody destroys the slot that holds it.
  rb.slot_ = nullptr;
  std::vector<ColliderSlot*> moving = b->children;
  for (BodySlot* p : b->parts) {
    moving.push_back(p->lone);
    p->lone->carrier = nullptr;
    // DeleteBody leaves b->parts untouched, which keeps this loop valid; Unplace would erase from
    // the list being walked.
    DeleteBody(p);
  }
  for (ColliderSlot* c : b->children) c->carrier = nullptr;
  DeleteBody(b);
  // Its colliders stay: on a body further up, or as scenery.
  for (ColliderSlot* c : moving) Place(*c);
}

void Simulation::BodySettingsChanged(Rigidbody& rb) {
  BodySlot* b = rb.slot_;
  if (b && b->object && !b->dirty) ApplyMotion(*b);
}

btRigidBody* Simulation::BodyOf(const Rigidbody& rb) {
  if (!rb.slot_) return nullptr;
  // Flush builds the whole queue, not just this body.
  if (rb.slot_->dirty) SimulationOf(rb)->Flush();
  return rb.slot_ ? rb.slot_->body() : nullptr;
}

// Walks up from the collider's own object and returns the first body that is registered; an
// unregistered body on the way is passed over.
Rigidbody* Simulation::NearestBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_) return rb;
  return nullptr;
}

// Solid primitives join the nearest body's shape. A trigger or mesh gets its own object, as a Part
// if there is a body above it and as Static otherwise.
void Simulation::Place(ColliderSlot& s) {
  Collider& c = *s.collider;
  Rigidbody* rb = NearestBody(c);
  bool concave = c.shape().kind == ColliderShape::Kind::Mesh;
  if (rb && !c.isTrigger() && !concave) {
    s.carrier = rb->slot_;
    rb->slot_->children.push_back(&s);
    MarkDirty(rb->slot_);
    return;
  }
  // NewBody already queues the slot, yet its fields can be filled in afterwards because nothing is
  // built before the next Flush.
  BodySlot* b = NewBody(rb ? BodyKind::Part : BodyKind::Static);
  b->lone = &s;
  s.carrier = b;
  if (rb) {
    b->rigidbody = rb;
    b->owner = rb->slot_;
    rb->slot_->parts.push_back(b);
  }
}

void Simulation::Unplace(ColliderSlot& s) {
  BodySlot* b = s.carrier;
  if (!b) return;
  s.carrier = nullptr;
  if (b->kind == BodyKind::Rigid) {
    EraseValue(b->children, &s);
    MarkDirty(b);
    return;
  }
  // Static and Part slots exist for a single collider, so they go away with it.
  if (b->owner) EraseValue(b->owner->parts, b);
  DeleteBody(b);
}

void Simulation::ReplaceBelow(Rigidbody& rb) {
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    ColliderSlot* s = c->slot_;
    // A collider already carried for its nearest body stays put, for example one below a nested
    // body. Scenery has a null rigidbody on its carrier, so it never matches a new body and moves.
    if (!s || (s->carrier && s->carrier->rigidbody == NearestBody(*c))) continue;
    Unplace(*s);
    Place(*s);
  }
}

// ---- building ------------------------------------------------------------

void Simulation::Flush() {
  while (!dirty_.empty()) {
    // The queue is swapped out so that a slot marked during a rebuild goes into a fresh batch and
    // does not grow the vector being walked.
    std::vector<BodySlot*> batch;
    batch.swap(dirty_);
    for (BodySlot* b : batch)
      if (b->dirty) Rebuild(*b);
  }
  // The queued objects point at their new shapes by now, so the old ones can go. Shapes are freed
  // before the data they point into.
  retired_.clear();
  retiredData_.clear();
}

void Simulation::Rebuild(BodySlot& b) {
  b.dirty = false;
  if (b.kind == BodyKind::Rigid)
    RebuildRigid(b);
  else
    RebuildLone(b);
}

// Returns whether the shape was built anew. shapeDirty starts out true, so the first call builds
// even when the scale equals the initial builtScale of zero.
bool Simulation::EnsureShape(ColliderSlot& s) {
  glm::vec3 scale = s.collider->transform().lossyScale();
  if (!s.shapeDirty && scale == s.builtScale) return false;
  BuiltShape built = BuildShape(s.collider->shape(), scale);
  if (s.shape) retired_.push_back(std::move(s.shape));  // Bullet may still point at it
  if (s.keep) retiredData_.push_back(std::move(s.keep));
  s.shape = std::move(built.shape);
  s.keep = std::move(built.keep);
  s.center = built.center;
  s.builtScale = scale;
  s.shapeDirty = false;
  return true;
}

// The centre is already scaled by BuildShape, so only rotation and position are added. A centre of
// (2, 0, 0) on an object at (5, 0, 0) turned 90 degrees about z ends up at (5, 2, 0).
btTransform Simulation::ShapePose(const ColliderSlot& s) const {
  const Transform& t = s.collider->transform();
  glm::quat r = t.rotation();
  return ToBt(t.position() + r * s.center, r);
}

void Simulation::RebuildLone(BodySlot& b) {
  ColliderSlot& s = *b.lone;
  EnsureShape(s);
  // Leaving the world drops the cached pairs and contacts made with the old shape, and adding the
  // object again registers it with its new flags.
  RemoveFromWorld(b);
  if (!s.shape) return;  // a mesh collider without triangles touches nothing
  if (!b.object) {
    b.object = std::make_unique<btCollisionObject>();
    b.object->setUserPointer(&b);
  }
  b.object->setCollisionShape(s.shape.get());
  int flags = b.kind == BodyKind::Part ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (s.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.object->setCollisionFlags(flags);
  // Parts move with their body every step; scenery sleeps until code moves it.
  b.object->forceActivationState(b.kind == BodyKind::Part ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  b.object->setWorldTransform(ShapePose(s));
  // Recording the version keeps SyncTransforms from taking the pose just set for a new move.
  b.seenVersion = s.seenVersion = s.collider->transform().version();
  ApplySurface(b);
  AddToWorld(b);
}

// Builds the Bullet body on the first call and reuses it later, so velocities survive a change of
// colliders. A body without colliders gets an empty compound, which leaves ApplyMotion a shape to
// take the inertia from.
void Simulation::RebuildRigid(BodySlot& b) {
  Rigidbody& rb = *b.rigidbody;
  Transform& t = rb.transform();
  for (ColliderSlot* c : b.children) EnsureShape(*c);

  // One centred collider on the body's own object needs no compound.
  btCollisionShape* shape = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  ColliderSlot* only = b.children.size() == 1 ? b.children[0] : nullptr;
  if (only && &only->collider->transform() == &t && only->center == glm::vec3(0)) {
    shape = only->shape.get();
    only->seenVersion = t.version();
  } else {
    compound = std::make_unique<btCompoundShape>();
    // Child poses are relative to the object's position and rotation, which makes the object's
    // origin the centre of mass, wherever the colliders sit.
    btTransform inverse = ToBt(t.position(), t.rotation()).inverse();
    // Child i of the compound has to be children[i], since SyncChildren and ColliderAt look
    // children up by that index.
    for (ColliderSlot* c : b.children) {
      c->local = inverse * ShapePose(*c);
      c->seenVersion = c->collider->transform().version();
      compound->addChildShape(c->local, c->shape.get());
    }
    shape = compound.get();
  }

  btRigidBody* body = b.body();
  // The pose is set only at creation. If code moves the object later, the version differs and
  // SyncTransforms takes the move in.
  if (!body) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, shape);
    auto created = std::make_unique<btRigidBody>(info);
    body = created.get();
    body->setUserPointer(&b);
    btTransform pose = ToBt(t.position(), t.rotation());
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    b.seenVersion = t.version();
    b.object = std::move(created);
  }
  // The order counts: ApplyMotion derives the inertia from the shape set here, and addRigidBody
  // looks at the flags ApplyMotion sets, including the one that keeps world gravity off.
  RemoveFromWorld(b);
  body->setCollisionShape(shape);
  if (b.compound) retired_.push_back(std::move(b.compound));
  b.compound = std::move(compound);
  ApplyMotion(b);
  ApplySurface(b);
  AddToWorld(b);
  body->activate(true);
}

void Simulation::ApplyMotion(BodySlot& b) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody* body = b.body();
  int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.isKinematic()) {
    body->setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Bullet reads a mass of 0 as immovable, so a dynamic body is given at least a tiny one.
    btScalar mass = std::max(rb.mass(), 1e-6f);
    btVector3 inertia(0, 0, 0);
    body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    // Lifts the state left from a kinematic phase, which would keep the body from ever falling
    // asleep. It has to be forced, because setActivationState does not override
    // DISABLE_DEACTIVATION.
    if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
  }
  // setMassProps marks a massless body static; ours are kinematic or dynamic.
  body->setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
  body->updateInertiaTensor();

  RigidbodyConstraints c = rb.constraints();
  using RC = RigidbodyConstraints;
  btVector3 linear = Factor(c, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ);
  btVector3 angular = Factor(c, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ);
  body->setLinearFactor(linear);
  body->setAngularFactor(angular);
  // The factors only affect later changes, so motion already present on a frozen axis is removed
  // here: (3, 2, 0) with Y frozen becomes (3, 0, 0).
  body->setLinearVelocity(body->getLinearVelocity() * linear);
  body->setAngularVelocity(body->getAngularVelocity() * angular);

  double dt = world_.time().fixedDeltaTime;
  body->setDamping(DampingFor(rb.drag(), dt), DampingFor(rb.angularDrag(), dt));
  if (rb.useGravity()) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(ToBt(gravity_));
  } else {
    // The flag stops addRigidBody from giving the body world gravity again; the zero below clears
    // what it already has.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  body->activate(true);
}

// Bullet keeps one friction and one restitution per object, so a body with several colliders takes
// the material of its first. Without a collider or a material, the defaults of PhysicMaterial
// apply.
void Simulation::ApplySurface(BodySlot& b) {
  ColliderSlot* s = b.lone ? b.lone : b.children.empty() ? nullptr : b.children[0];
  PhysicMaterial standard;
  const PhysicMaterial& m = s && s->collider->material() ? *s->collider->material() : standard;
  b.object->setFriction(m.friction);
  b.object->setRestitution(m.bounciness);
  if (!b.inWorld) return;
  // Contact points keep the values mixed when they formed; mix them again.
  for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
    btPersistentManifold* mf = dispatcher_.getManifoldByIndexInternal(i);
    if (mf->getBody0() != b.object.get() && mf->getBody1() != b.object.get()) continue;
    for (int p = 0; p < mf->getNumContacts(); ++p) {
      btManifoldPoint& pt = mf->getContactPoint(p);
      pt.m_combinedFriction = AverageFriction(mf->getBody0(), mf->getBody1());
      pt.m_combinedRestitution = AverageRestitution(mf->getBody0(), mf->getBody1());
    }
  }
}

void Simulation::AddToWorld(BodySlot& b) {
  if (b.inWorld || !b.object) return;
  // Rigid bodies need their own call, which also enters them among the bodies Bullet moves.
  if (btRigidBody* body = b.body())
    dynamics_.addRigidBody(body);
  else
    dynamics_.addCollisionObject(b.object.get());
  b.inWorld = true;
}

void Simulation::RemoveFromWorld(BodySlot& b) {
  if (!b.inWorld) return;
  if (btRigidBody* body = b.body())
    dynamics_.removeRigidBody(body);
  else
    dynamics_.removeCollisionObject(b.object.get());
  b.inWorld = false;
}

// ---- the step ------------------------------------------------------------

void Simulation::MoveLone(BodySlot& b) {
  ColliderSlot& s = *b.lone;
  b.seenVersion = s.seenVersion = s.collider->transform().version();
  if (!b.object) return;
  b.object->setWorldTransform(ShapePose(s));
  if (b.kind == BodyKind::Static) b.object->activate(true);  // moved scenery must meet sleepers
  // Brings the broadphase box in line with the new pose at once, since Bullet does not refresh
  // inactive objects by itself here.
  if (b.inWorld) dynamics_.updateSingleAabb(b.object.get());
}

// Takes in children whose transform version changed: one parented elsewhere is reported in moved,
// one with a new scale queues the body for a rebuild, and one that only shifted gets its compound
// pose updated in place. Returns whether such an update happened.
bool Simulation::SyncChildren(BodySlot& b, std::vector<ColliderSlot*>& moved) {
  Transform& t = b.transform();
  btTransform inverse = ToBt(t.position(), t.rotation()).inverse();
  bool changed = false;
  for (size_t i = 0; i < b.children.size(); ++i) {
    ColliderSlot& c = *b.children[i];
    Transform& ct = c.collider->transform();
    if (ct.version() == c.seenVersion) continue;
    c.seenVersion = ct.version();
    if (&ct != &t && !ct.IsChildOf(&t)) {
      // Only noted here, because Unplace would erase from the children list during the loop.
      moved.push_back(&c);  // re-parented away from its body
      continue;
    }
    if (ct.lossyScale() != c.builtScale) {
      c.shapeDirty = true;
      MarkDirty(&b);
      continue;
    }
    btTransform local = inverse * ShapePose(c);
    // A new version need not mean a new pose within the body: if body and child moved together,
    // the two agree up to rounding and the compound is left alone.
    if (!b.compound || Near(local, c.local)) continue;
    c.local = local;
    // Passing false puts off the bounds, which are recalculated once after the loop.
    b.compound->updateChildTransform(static_cast<int>(i), local, false);
    changed = true;
  }
  if (changed) b.compound->recalculateLocalAabb();
  return changed;
}

void Simulation::SyncTransforms() {
  // Pending slots are built first so that the loop compares against current objects and versions.
  Flush();
  std::vector<ColliderSlot*> moved;
  for (auto& up : bodies_) {
    BodySlot& b = *up;
    if (!b.object) continue;
    Transform& t = b.transform();
    if (btRigidBody* body = b.body()) {
      if (t.version() != b.seenVersion) {
        btTransform pose = ToBt(t.position(), t.rotation());
        body->setWorldTransform(pose);
        // A kinematic body keeps its last placement so Bullet can tell its velocity.
        if (b.dynamic()) body->setInterpolationWorldTransform(pose);
        body->activate(true);
        if (b.inWorld) dynamics_.updateSingleAabb(body);
        b.seenVersion = t.version();
      }
      if (b.children.size() > 1 || b.compound) SyncChildren(b, moved);
      b.preVelocity = body->getLinearVelocity();
      b.awakeBefore = body->isActive();
    } else if (t.version() != b.seenVersion) {
      ColliderSlot& s = *b.lone;
      // Catches a collider parented under, away from or between bodies; for scenery the expected
      // body is null.
      if (NearestBody(*s.collider) != b.rigidbody) {
        moved.push_back(&s);
      } else if (t.lossyScale() != s.builtScale) {
        s.shapeDirty = true;
        MarkDirty(&b);
      } else {
        MoveLone(b);
      }
    }
  }
  // Done after the loop because Place and Unplace add and delete entries of bodies_. The Flush
  // that follows builds these slots and the rescaled ones before Bullet steps.
  for (ColliderSlot* s : moved) {
    Unplace(*s);
    Place(*s);
  }
  Flush();
}

void Simulation::WriteBack() {
  for (auto& up : bodies_) {
    BodySlot& b = *up;
    btRigidBody* body = b.body();
    // Kinematic bodies are left out, since code places them and SyncTransforms reads them. A body
    // asleep both before and after the step has nothing new to write.
    if (!body || !b.inWorld || !b.dynamic() || !(b.awakeBefore || body->isActive())) continue;
    const btTransform& w = body->getWorldTransform();
    Transform& t = b.transform();
    t.SetPositionAndRotation(ToGlm(w.getOrigin()), ToGlm(w.getRotation()));
    // Without this the next SyncTransforms would take our own write for a move by code and wake
    // the body every step. The children's versions are refreshed for the same reason.
    b.seenVersion = t.version();
    for (ColliderSlot* c : b.children) c->seenVersion = c->collider->transform().version();
    // Parts come after the body's transform is written, because ShapePose reads the scene
    // transforms.
    for (BodySlot* p : b.parts) MoveLone(*p);
  }
}

void Simulation::Step(double dt) {
  SyncTransforms();
  // Zero substeps makes Bullet advance once by exactly dt, without gathering leftover time or
  // interpolating poses.
  dynamics_.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  WriteBack();
  // Contacts come after WriteBack, so code reached from Deliver finds the transforms of this step.
  contacts_.Update(dispatcher_);
  contacts_.Deliver();
}

void Simulation::SetGravity(const glm::vec3& g) {
  gravity_ = g;
  dynamics_.setGravity(ToBt(g));
  // Bullet skips sleeping bodies here; ours all feel it, and wake up to it.
  for (auto& b : bodies_) {
    btRigidBody* body = b->body();
    // Dirty bodies are skipped because their rebuild reads gravity_ in ApplyMotion.
    if (!body || b->dirty || !b->rigidbody->useGravity()) continue;
    body->setGravity(ToBt(g));
    if (b->dynamic()) body->activate(true);
  }
}

}  // namespace ss::physics_detail
