#pragma once
// Procedural textures for the look, painted once and shared: each call
// returns the same texture.
#include <memory>

namespace ss {
class Texture;
}

namespace look {

std::shared_ptr<ss::Texture> PlazaTiles();     // light stone tiles, 1 tile per metre at scale 1
std::shared_ptr<ss::Texture> Asphalt();        // road surface with a dashed centre line along v
std::shared_ptr<ss::Texture> Sidewalk();       // kerb-side paving
std::shared_ptr<ss::Texture> Facade();         // building walls: rows of windows (white, tinted per vertex)
std::shared_ptr<ss::Texture> Grass();
std::shared_ptr<ss::Texture> Tread();          // tank tracks; scrolls with the main texture offset
std::shared_ptr<ss::Texture> Camouflage();
std::shared_ptr<ss::Texture> Stripes();        // checkpoint and barrier stripes

}  // namespace look
