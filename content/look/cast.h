#pragma once
// Everyone and everything else the player meets, as rigged low-poly models
// with named parts for the animations to move:
//   people (soldier, civilians): Hips, Torso, Head, ArmL, ArmR, LegL, LegR (+ Rifle)
//   raptor: Body, Neck, Head, Jaw, Tail, TailTip, LegL, LegR, ArmL, ArmR
//   gun post: Base, Turret, Barrel       tank: Hull, Turret, Barrel (+ its Tracks renderer)
//   helicopter: Body, Rotor, TailRotor    enemy vehicle: Body, Turret, wheels
//   traffic car: Body, WheelFL, WheelFR, WheelRL, WheelRR
// Each builder returns the model's root, facing +z, standing on y = 0.
#include <string>

namespace ss {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace ss

namespace look {

ss::GameObject* BuildSoldier(ss::Transform* parent = nullptr);
// Civilians vary by number: clothes, hair and build.
ss::GameObject* BuildCivilian(int variant, ss::Transform* parent = nullptr);
ss::GameObject* BuildRaptor(ss::Transform* parent = nullptr);
ss::GameObject* BuildGunPost(ss::Transform* parent = nullptr);
// The tank's tracks are their own renderer (child "Tracks") so that their
// texture can slide with the tank's speed.
ss::GameObject* BuildTank(ss::Transform* parent = nullptr);
ss::MeshRenderer* TankTracks(ss::GameObject* tank);
ss::GameObject* BuildHelicopter(ss::Transform* parent = nullptr);
ss::GameObject* BuildEnemyVehicle(ss::Transform* parent = nullptr);
// Traffic: 0 sedan, 1 hatchback, 2 van, 3 taxi, 4 bus; colours vary by number.
ss::GameObject* BuildTrafficCar(int variant, ss::Transform* parent = nullptr);
int TrafficKinds();
// A race and mission checkpoint: a glowing gate with an arrow.
ss::GameObject* BuildCheckpoint(ss::Transform* parent = nullptr);

}  // namespace look
