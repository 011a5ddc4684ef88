/*
 * Paints small images pixel by pixel from arithmetic. Each public function holds a static pointer
 * and passes it to Once, which calls Paint the first time and returns the stored texture
 * afterwards. Variation comes from Hash and Noise, which depend only on coordinates and seed, so a
 * texture comes out the same in each run.
 */
#include "content/look/textures.h"

#include <cmath>
#include <functional>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace look {

namespace {

// Unsigned arithmetic wraps by definition, so negative coordinates and large products are well
// defined here. The low 16 bits over 65535 give 0 to 1, both ends included.
float Hash(int x, int y, unsigned seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Smooth value noise that tiles with period `period`.
float Noise(float x, float y, int period, unsigned seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // The double remainder keeps negative cells in range: with period 16, cell -1 becomes 15 and
  // cell 16 becomes 0.
  auto h = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  // Eases the blend so its slope is zero at cell borders, which softens the grid: 0.25 becomes
  // about 0.156.
  float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
  return glm::mix(glm::mix(h(x0, y0), h(x0 + 1, y0), u), glm::mix(h(x0, y0 + 1), h(x0 + 1, y0 + 1), u), v);
}

using Painter = std::function<glm::vec4(int x, int y)>;

std::shared_ptr<ss::Texture> Paint(const char* name, int w, int h, const Painter& f) {
  auto t = std::make_shared<ss::Texture>(name, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, f(x, y));
  return t;
}

std::shared_ptr<ss::Texture> Once(std::shared_ptr<ss::Texture>& slot, const std::function<std::shared_ptr<ss::Texture>()>& make) {
  // The slot is the caller's own static, so it keeps the texture alive even after users drop
  // theirs.
  if (!slot) slot = make();
  return slot;
}

}  // namespace

std::shared_ptr<ss::Texture> PlazaTiles() {
  static std::shared_ptr<ss::Texture> t;
  return Once(t, [] {
    return Paint("plaza tiles", 128, 128, [](int x, int y) {
      // 128 pixels over 8 make 16 cells, the same as the period, so the noise meets itself at the
      // edges.
      float n = Noise(static_cast<float>(x) / 8, static_cast<float>(y) / 8, 16, 3) * 0.08f;
      bool joint = x % 64 < 2 || y % 64 < 2;
      float tile = 0.04f * Hash(x / 64, y / 64, 9);
      float v = joint ? 0.55f : 0.86f - n - tile;
      return glm::vec4(v, v * 0.98f, v * 0.95f, 1);
    });
  });
}

std::shared_ptr<ss::Texture> Asphalt() {
  static std::shared_ptr<ss::Texture> t;
  return Once(t, [] {
    return Paint("asphalt", 128, 128, [](int x, int y) {
      float n = Noise(static_cast<float>(x) / 3, static_cast<float>(y) / 3, 43, 5) * 0.12f + Hash(x, y, 1) * 0.05f;
      float v = 0.22f + n;
      glm::vec4 c(v, v, v * 1.03f, 1);
      // Dashed centre line along v (the road's length), and edge lines.
      bool centre = std::abs(x - 64) < 2 && (y % 64) < 36;
      // Three pixels on each side, 0 to 2 and 125 to 127, clear of the centre line at 63 to 65.
      bool edge = x < 3 || x > 124;
      if (centre) c = glm::vec4(0.95f, 0.82f, 0.2f, 1);
      if (edge) c = glm::vec4(0.9f, 0.9f, 0.88f, 1);
      return c;
    });
  });
}

std::shared_ptr<ss::Texture> Sidewalk() {
  static std::shared_ptr<ss::Texture> t;
  return Once(t, [] {
    return Paint("sidewalk", 64, 64, [](int x, int y) {
      bool joint = x % 32 < 1 || y % 32 < 1;
      float v = joint ? 0.5f : 0.68f + Hash(x, y, 7) * 0.05f - Hash(x / 32, y / 32, 2) * 0.05f;
      return glm::vec4(v, v * 0.97f, v * 0.93f, 1);
    });
  });
}

std::shared_ptr<ss::Texture> Facade() {
  static std::shared_ptr<ss::Texture> t;
  return Once(t, [] {
    // One window bay per 4 x 4 m tile at uv scale 0.25: wall, frame, glass.
    return Paint("facade", 64, 64, [](int x, int y) {
      int wx = x % 32, wy = y % 32;
      // Tested before the frame, whose range contains it; the frame shows as the 2 pixels left
      // around the glass.
      bool glass = wx >= 6 && wx < 26 && wy >= 8 && wy < 26;
      bool frame = wx >= 4 && wx < 28 && wy >= 6 && wy < 28;
      float n = Hash(x / 2, y / 2, 11) * 0.05f;
      if (glass) {
        // One value per 32-pixel bay, so a window is lit or dark as a whole.
        float lit = Hash(x / 32, y / 32, 4);
        float g = 0.25f + 0.25f * static_cast<float>(wy - 8) / 18.0f;
        // Some windows warm and lit: the city reads as lived in.
        return lit > 0.8f ? glm::vec4(0.95f, 0.85f, 0.6f, 1) : glm::vec4(g * 0.8f, g * 0.95f, g * 1.25f, 1);
      }
      if (frame) return glm::vec4(0.45f, 0.45f, 0.47f, 1);
      return glm::vec4(0.92f - n, 0.9f - n, 0.86f - n, 1);
    });
  });
}

std::shared_ptr<ss::Texture> Grass() {
  static std::shared_ptr<ss::Texture> t;
  return Once(t, [] {
    return Paint("grass", 64, 64, [](int x, int y) {
      float n = Noise(static_cast<float>(x) / 6, static_cast<float>(y) / 6, 11, 8) * 0.25f + Hash(x, y, 3) * 0.1f;
      return glm::vec4(0.30f + n * 0.3f, 0.55f + n * 0.4f, 0.22f + n * 0.1f, 1);
    });
  });
}

std::shared_ptr<ss::Texture> Tread() {
  static std::shared_ptr<ss::Texture> t;
  return Once(t, [] {
    return Paint("tread", 32, 32, [](int x, int y) {
      // Three rows in eight; 32 is a multiple of 8, so the cleats stay evenly spaced where the
      // texture repeats.
      bool cleat = (y % 8) < 3;
      float v = cleat ? 0.32f : 0.14f;
      if (x < 3 || x > 28) v = 0.2f;
      return glm::vec4(v, v, v, 1);
    });
  });
}

std::shared_ptr<ss::Texture> Camouflage() {
  static std::shared_ptr<ss::Texture> t;
  return Once(t, [] {
    return Paint("camouflage", 64, 64, [](int x, int y) {
      // The sum runs from 0 to 1.5, with the finer noise at half weight: 0.5 + 0.5 * 0.6 = 0.8
      // lands in the darker green.
      float n = Noise(static_cast<float>(x) / 9, static_cast<float>(y) / 9, 7, 21) + 0.5f * Noise(static_cast<float>(x) / 4, static_cast<float>(y) / 4, 16, 22);
      if (n < 0.6f) return glm::vec4(0.36f, 0.40f, 0.24f, 1);
      if (n < 0.9f) return glm::vec4(0.27f, 0.30f, 0.18f, 1);
      return glm::vec4(0.50f, 0.45f, 0.32f, 1);
    });
  });
}

std::shared_ptr<ss::Texture> Stripes() {
  static std::shared_ptr<ss::Texture> t;
  return Once(t, [] {
    return Paint("stripes", 32, 32, [](int x, int y) {
      // Bands follow x + y, so they run diagonally and repeat every 16 pixels, which divides 32
      // and joins at the edges.
      bool a = ((x + y) / 8) % 2 == 0;
      return a ? glm::vec4(1, 0.8f, 0.1f, 1) : glm::vec4(0.1f, 0.1f, 0.1f, 1);
    });
  });
}

}  // namespace look
