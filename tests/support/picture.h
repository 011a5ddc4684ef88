#pragma once
// Reads a screenshot back for a test: its size, how much contrast it has,
// and how blue its top tenth (the sky) is.
#include <stb_image.h>

#include <cstddef>
#include <string>

namespace sstest {

struct Picture {
  int width = 0, height = 0;
  double lumaVariance = 0;
  double skyBlue = 0;  // mean blue minus red over the top tenth
};

inline bool Load(const std::string& path, Picture& out) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (!px) return false;
  out.width = w;
  out.height = h;
  double sum = 0, sum2 = 0, blue = 0;
  long top = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
      double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      sum += l;
      sum2 += l * l;
      if (y < h / 10) {
        blue += static_cast<double>(p[2]) - p[0];
        ++top;
      }
    }
  double count = static_cast<double>(w) * h;
  out.lumaVariance = sum2 / count - (sum / count) * (sum / count);
  out.skyBlue = top ? blue / static_cast<double>(top) : 0;
  stbi_image_free(px);
  return true;
}

}  // namespace sstest
