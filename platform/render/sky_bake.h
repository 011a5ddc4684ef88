#pragma once
// Paints a procedural sky into the six faces of a cube map (the order and
// orientation of GL's cube faces), once per sky look, so that drawing the sky
// costs one texture lookup a pixel.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.h"

namespace ss {

// The sky's colour seen along a direction (without the sharp sun disc).
glm::vec3 SkyColor(const SkyLook& look, glm::vec3 direction);
// The direction through the centre of texel (s, t) of cube face `face`.
glm::vec3 CubeFaceDirection(int face, int s, int t, int size);
std::array<std::vector<uint32_t>, 6> BakeSky(const SkyLook& look, int size);

}  // namespace ss
