#pragma once
// The game's environments, in the order the stored "map_is" numbers them:
// 0 day, 1 overcast (it rains), 2 sunset, 3 night, 4 desert, 5 snow. Each is
// a sky box material (procedural sky) and the sun that goes with it.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.h"

namespace ss {
class Light;
}

namespace look {

enum Env { kDay = 0, kOvercast = 1, kSunset = 2, kNight = 3, kDesert = 4, kSnow = 5, kEnvironmentCount = 6 };

struct Environment {
  std::string name;
  std::shared_ptr<ss::Material> sky;  // shading Sky
  glm::vec3 sunColor;
  float sunIntensity;
  bool rain = false;
  bool snow = false;
};

// One shared list: the same sky materials every time, so a scene's list of
// sky boxes can hold them and compare them.
const std::vector<Environment>& Environments();
std::vector<std::shared_ptr<ss::Material>> SkyBoxes();

// Sets the scene's sky box and turns and colours the sun to match. An index
// outside the list leaves everything as it is.
void ApplyEnvironment(int index, ss::Light* sun);

}  // namespace look
