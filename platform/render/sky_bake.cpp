/*
 * Computes sky colours and fills six cube faces with them. For each texel BakeSky gets a direction
 * from CubeFaceDirection and its colour from SkyColor, which layers a gradient, sun glow, stars
 * and clouds. The noise is a pure function of position and seed, so the same look bakes the same
 * sky.
 */
#include "platform/render/sky_bake.h"

#include <cmath>

#include "platform/render/texture.h"

namespace ss {

namespace {

// A repeatable value from 0 up to 1; seeds that differ by 97 give the same one.
float Hash(glm::vec2 p, unsigned seed) {
  p = glm::fract(p * glm::vec2(0.1031f, 0.1030f) + static_cast<float>(seed % 97) * 0.013f);
  p += glm::dot(p, glm::vec2(p.y, p.x) + 33.33f);
  return glm::fract((p.x + p.y) * p.x);
}

float ValueNoise(glm::vec2 p, unsigned seed) {
  glm::vec2 i = glm::floor(p), f = p - i;
  // This weight is flat at both cell edges, which hides the grid lines.
  glm::vec2 u = f * f * (3.0f - 2.0f * f);
  float a = Hash(i, seed), b = Hash(i + glm::vec2(1, 0), seed);
  float c = Hash(i + glm::vec2(0, 1), seed), d = Hash(i + glm::vec2(1, 1), seed);
  return glm::mix(glm::mix(a, b, u.x), glm::mix(c, d, u.x), u.y);
}

float Fbm(glm::vec2 p, unsigned seed) {
  float sum = 0, amp = 0.5f;
  for (int o = 0; o < 5; ++o) {
    sum += amp * ValueNoise(p, seed + o);
    p = p * 2.03f + glm::vec2(17.1f, 9.3f);
    amp *= 0.5f;
  }
  // The five amplitudes add up to 0.96875, so this brings the top of the range close to 1.
  return sum / 0.97f;
}

}  // namespace

glm::vec3 SkyColor(const SkyLook& look, glm::vec3 d) {
  d = glm::normalize(d);
  float e = d.y;
  // `sunDirection` points away from the sun, hence the minus.
  glm::vec3 toSun = -glm::normalize(look.sunDirection);
  float g = std::max(glm::dot(d, toSun), 0.0f);
  glm::vec3 c;
  if (e >= 0) {
    c = glm::mix(look.horizon, look.zenith, std::pow(e, 0.5f));
  } else {
    c = glm::mix(look.horizon, look.ground, glm::smoothstep(0.0f, 0.12f, -e));
  }
  // The glow around the sun, widest near the horizon (sunsets).
  float low = 1.0f - std::min(std::abs(e) * 2.5f, 1.0f);
  // `low` falls from 1 at the horizon to 0 at |e| = 0.4, so the broad glow's weight drops from
  // 0.53 to 0.18.
  c += look.sunColor * (std::pow(g, 6.0f) * (0.18f + 0.35f * low) + std::pow(g, 90.0f) * 0.5f);
  if (e > 0) {
    // Projects the direction onto a flat layer overhead; the 0.08 keeps the division bounded at
    // the horizon, where `fade` hides the stretching.
    glm::vec2 p = glm::vec2(d.x, d.z) / (e + 0.08f) * 1.6f;
    float fade = glm::smoothstep(0.0f, 0.18f, e);
    if (look.stars > 0) {
      glm::vec2 cell = glm::floor(p * 18.0f);
      float h = Hash(cell, look.seed + 7);
      // Cells hashing above 0.985 hold a star, about 1.5% of them.
      float star = h > 0.985f ? (h - 0.985f) / 0.015f : 0.0f;
      c += glm::vec3(star * look.stars * fade);
    }
    if (look.clouds > 0) {
      float n = Fbm(p, look.seed);
      // With clouds at 0.5, cover starts at n = 0.375 and is full at 0.675.
      float cover = glm::smoothstep(1.0f - look.clouds, 1.0f - look.clouds + 0.3f, n + look.clouds * 0.25f) * fade;
      float lit = 0.75f + 0.25f * g + 0.15f * (n - 0.5f);
      c = glm::mix(c, look.cloudColor * lit + look.sunColor * std::pow(g, 12.0f) * 0.3f, cover * 0.9f);
    }
  }
  return c;
}

glm::vec3 CubeFaceDirection(int face, int s, int t, int size) {
  // Samples texel centres: size 4, s = 0 gives -0.75. The result is not unit length; SkyColor
  // normalizes it.
  float sc = 2.0f * (static_cast<float>(s) + 0.5f) / static_cast<float>(size) - 1.0f;
  float tc = 2.0f * (static_cast<float>(t) + 0.5f) / static_cast<float>(size) - 1.0f;
  switch (face) {
    case 0: return {1, -tc, -sc};
    case 1: return {-1, -tc, sc};
    case 2: return {sc, 1, tc};
    case 3: return {sc, -1, -tc};
    case 4: return {sc, -tc, 1};
    default: return {-sc, -tc, -1};
  }
}

std::array<std::vector<uint32_t>, 6> BakeSky(const SkyLook& look, int size) {
  std::array<std::vector<uint32_t>, 6> faces;
  for (int f = 0; f < 6; ++f) {
    faces[f].resize(static_cast<size_t>(size) * size);
    for (int t = 0; t < size; ++t)
      for (int s = 0; s < size; ++s)
        faces[f][static_cast<size_t>(t) * size + s] = Texture::Pack(glm::vec4(SkyColor(look, CubeFaceDirection(f, s, t, size)), 1));
  }
  return faces;
}

}  // namespace ss
