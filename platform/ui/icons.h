#pragma once
// The UI's own pictures, painted procedurally into one atlas so that a whole
// menu draws with a single texture: a white square (plain images), rounded
// panels and buttons (nine-sliced), circles, and the icons: lock, coin, gear,
// play, pause, arrows, star, heart, home, restart, close, check, stat bar,
// crosshair, video (rewarded adverts), fuel, shield, missile.
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/image.h"

namespace ss {

class Texture;

// The named icon, or null for a name the atlas does not have.
std::shared_ptr<Sprite> Icon(std::string_view name);
std::vector<std::string_view> IconNames();
Texture& UiAtlas();
// Texture coordinates of a white texel in the atlas.
glm::vec2 WhiteUv();

}  // namespace ss
