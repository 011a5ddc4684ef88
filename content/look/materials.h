#pragma once
// Material makers for the game's look: glossy paint, dull trim, glass,
// glowing lights (emission on through the "_EMISSION" keyword).
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/material.h"

namespace look {

std::shared_ptr<ss::Material> Paint(const std::string& name, glm::vec3 color, float smoothness = 0.55f);
std::shared_ptr<ss::Material> Glass(const std::string& name, glm::vec3 tint = {0.10f, 0.16f, 0.24f});
// Emission multiplies each vertex's colour, so one lights material serves
// white headlights and red tail lights alike.
std::shared_ptr<ss::Material> Glow(const std::string& name, glm::vec3 color, float strength = 1);
std::shared_ptr<ss::Material> Textured(const std::string& name, std::shared_ptr<ss::Texture> texture,
                                       glm::vec3 color = {1, 1, 1}, float smoothness = 0.1f);

}  // namespace look
