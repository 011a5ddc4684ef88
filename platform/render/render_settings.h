#pragma once
// The scene's look around the objects: the sky box, ambient light and
// distance fog. A scene sets them when it is built (the game picks the sky box
// from the stored environment); nothing resets them between scenes but the
// next scene's own choice.
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/material.h"

namespace ss {

struct RenderSettings {
  static inline std::shared_ptr<Material> skybox;  // shading Sky, or none (camera background colour)
  // Hemisphere ambient: light from above and from below.
  static inline glm::vec3 ambientSky{0.45f, 0.50f, 0.60f};
  static inline glm::vec3 ambientGround{0.25f, 0.22f, 0.20f};
  static inline bool fog = false;
  static inline glm::vec3 fogColor{0.7f, 0.78f, 0.85f};
  static inline float fogStartDistance = 60;
  static inline float fogEndDistance = 400;
  // With a sky box set, the ambient light and the fog colour are taken from
  // its colours, so that choosing a sky is enough to light a scene.
  static inline bool environmentFromSky = true;
  // How far from the camera the sun's shadows reach, metres.
  static inline float shadowDistance = 60;

  static void Reset();
};

}  // namespace ss
