#pragma once
// Screenshots: a request is served right after the next frame is drawn,
// written as a PNG of the whole drawing surface.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ss {

// Asks for a PNG of the next drawn frame. With no window (headless runs)
// nothing is drawn, and the request is dropped with a message at the next
// frame.
void RequestScreenshot(const std::string& path);
std::optional<std::string> TakeScreenshotRequest();
bool HasScreenshotRequest();

// rgba: top row first. Returns false with `error` filled on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace ss
