#pragma once
// The effects the game spawns: fire, smoke, sparks, explosions (a fireball,
// smoke and sparks, with a flash of light) and dust clouds.
namespace ss {
class GameObject;
class Transform;
}  // namespace ss

namespace look {

enum class Effect { Fire, Smoke, Sparks, Explosion, Dust };

ss::GameObject* BuildEffect(Effect kind, ss::Transform* parent = nullptr);

}  // namespace look
