#pragma once
// Tweening: moves an object's world position to a point over a duration,
// after a delay, with linear easing, on the scaled game clock (a paused game
// holds its tweens). The move runs on a small component it adds to the
// object, so it ends with the object: destroyed or deactivated, its pending
// moves are dropped. A move that begins replaces one still running on the
// same object, so "there, then back after a pause" chains cleanly.
#include <glm/glm.hpp>

namespace ss {

class GameObject;

class Tween {
 public:
  static void Move(GameObject* target, const glm::vec3& to, float duration, float delay = 0);
  // Drops the object's running and waiting moves where they are.
  static void Stop(GameObject* target);
  // A move is running or waiting for its delay.
  static bool IsMoving(const GameObject* target);
};

}  // namespace ss
