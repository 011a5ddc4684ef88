// 200 dynamic boxes tumbling onto a floor, 50 ray casts per step, 600 steps:
// through the engine (World + PhysicsSystem + Rigidbody/BoxCollider objects)
// and in bare Bullet with the same settings. The ratio is the engine's cost.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace {

// BoxStart puts 40 boxes in a layer, so 200 of them make five layers, the top one starting at y =
// 8.4. The label in main spells these counts out as text and has to change along with them.
constexpr int kBoxes = 200;
constexpr int kRays = 50;
constexpr int kSteps = 600;
constexpr float kStep = 0.02f;

// Boxes in layers of 8 x 5 over the floor, every other layer shifted so
// that they topple onto each other.
glm::vec3 BoxStart(int i) {
  // Box 47 is cell 7 of layer 1: x = 9.1 - 4.5 + 0.4 = 5.0, y = 3.6, z = -3.0 + 0.4 = -2.6.
  // Spacing of 1.3 sideways and 1.6 upwards leaves gaps between unit boxes, so none start in
  // contact.
  int layer = i / 40, cell = i % 40;
  float shift = layer % 2 ? 0.4f : 0.0f;
  return {(cell % 8) * 1.3f - 4.5f + shift, 2.0f + layer * 1.6f, (cell / 8) * 1.3f - 3.0f + shift};
}

// Rays straight down over the pile, and a few skimming across it.
void Ray(int i, glm::vec3& from, glm::vec3& dir) {
  if (i < 40) {
    from = {(i % 8) * 1.3f - 4.2f, 20, (i / 8) * 1.3f - 2.8f};
    dir = {0, -1, 0};
  } else {
    // Both directions have length 1, so the 100 used by the two sides is a reach in world units.
    // These last ten rays start at heights 0.3 to 2.55, above the floor's top at y = 0, and run
    // level, so they hit something only when a box lies in the way.
    from = {-20, 0.3f + (i - 40) * 0.25f, 0.1f * (i - 40)};
    dir = {1, 0, 0};
  }
}

// The drag our bodies get by default (angular 0.05/s), as Bullet damping.
float AngularDamping() { return static_cast<float>(1.0 - std::pow(1.0 - 0.05 * 0.02, 1.0 / 0.02)); }

// The engine mixes surfaces by averaging; so must the bare world.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}
// Bullet's own rule multiplies, which would turn 0.6 against 0.6 into 0.36.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}

class RayCaster : public ss::Behaviour {
 public:
  int hits = 0;
  void FixedUpdate() override {
    for (int i = 0; i < kRays; ++i) {
      glm::vec3 from, dir;
      Ray(i, from, dir);
      ss::RaycastHit hit;
      if (ss::Physics::Raycast(from, dir, 100.0f, ss::kAllLayers, &hit)) ++hits;
    }
  }
};

void Engine(benchmark::State& state) {
  int hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<ss::World>();
    world->AddSystem(std::make_unique<ss::PhysicsSystem>(*world));
    ss::GameObject* floor = world->CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<ss::BoxCollider>(glm::vec3(200, 1, 200));
    for (int i = 0; i < kBoxes; ++i) {
      ss::GameObject* box = world->CreateObject("box");
      box->transform().SetPosition(BoxStart(i));
      box->AddComponent<ss::BoxCollider>();
      box->AddComponent<ss::Rigidbody>();
    }
    auto* caster = world->CreateObject("caster")->AddComponent<RayCaster>();
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) world->Step(0.02);  // one physics step per frame
    state.PauseTiming();
    // The world owns the caster, so the count has to be read before reset destroys it.
    hits = caster->hits;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["hits"] = hits;
}

void BareBullet(benchmark::State& state) {
  int hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &config);
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.setForceUpdateAllAabbs(false);
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    btBoxShape floorShape(btVector3(100, 0.5f, 100));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // With setForceUpdateAllAabbs off, Bullet refreshes bounds just for active objects, so a
    // sleeping floor drops out of that work. Its bounds are taken when it is added, which is why
    // the transform is set before that.
    floor.forceActivationState(ISLAND_SLEEPING);
    floor.setFriction(0.6f);
    dynamics.addCollisionObject(&floor);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    // The mass of 1 has to agree with the one in the construction info below; a unit cube gets 1/6
    // about each axis.
    boxShape.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    for (int i = 0; i < kBoxes; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
      auto body = std::make_unique<btRigidBody>(info);
      glm::vec3 p = BoxStart(i);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setFriction(0.6f);
      // Bullet scales the spin by (1 - damping)^dt in a step. AngularDamping gives about 0.0488,
      // which over 0.02 s comes back to a factor of 0.999, a loss of 0.05 x 0.02.
      body->setDamping(0, AngularDamping());
      dynamics.addRigidBody(body.get());
      boxes.push_back(std::move(body));
    }
    hits = 0;
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) {
      for (int i = 0; i < kRays; ++i) {
        glm::vec3 from, dir;
        Ray(i, from, dir);
        btVector3 a(from.x, from.y, from.z), b = a + btVector3(dir.x, dir.y, dir.z) * 100;
        btCollisionWorld::ClosestRayResultCallback ray(a, b);
        dynamics.rayTest(a, b, ray);
        if (ray.hasHit()) ++hits;
      }
      // Zero substeps means one step of exactly the given length, with no accumulator and no
      // interpolation.
      dynamics.stepSimulation(kStep, 0, kStep);
    }
    state.PauseTiming();
    // The vector is declared after the world and so dies first; bodies still registered would
    // leave the world's destructor with dangling pointers.
    for (auto& body : boxes) dynamics.removeRigidBody(body.get());
    dynamics.removeCollisionObject(&floor);
    state.ResumeTiming();
  }
  state.counters["hits"] = hits;
}

}  // namespace

BENCHMARK(Engine)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BareBullet)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  return ss::bench::RunWithRatios(argc, argv, {{"physics, 200 boxes + 50 rays x 600 steps", {"Engine", "BareBullet"}}});
}
