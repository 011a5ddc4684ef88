/*
 * Holds one pending screenshot path, which a newer request overwrites, and writes RGBA pixels out
 * as PNG.
 */
#include "platform/render/screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace ss {

namespace {
std::optional<std::string>& Pending() {
  static std::optional<std::string> path;
  return path;
}
}  // namespace

void RequestScreenshot(const std::string& path) { Pending() = path; }

std::optional<std::string> TakeScreenshotRequest() {
  auto p = std::move(Pending());
  // A moved-from optional still counts as holding a value, so without the reset the request would
  // be served again.
  Pending().reset();
  return p;
}

bool HasScreenshotRequest() { return Pending().has_value(); }

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
  // Widening to size_t first keeps the product from overflowing int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    error = "no pixels to write";
    return false;
  }
  // Cleared so that an older error is not reported as the cause.
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace ss
