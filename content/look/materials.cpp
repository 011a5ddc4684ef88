/*
 * Makes materials by starting from Paint, which sets a colour with alpha 1 and a smoothness, and
 * adding what each kind needs.
 */
#include "content/look/materials.h"

namespace look {

std::shared_ptr<ss::Material> Paint(const std::string& name, glm::vec3 color, float smoothness) {
  auto m = std::make_shared<ss::Material>(name, glm::vec4(color, 1));
  m->smoothness = smoothness;
  return m;
}

// Alpha stays 1, so the look comes from the tint and the high smoothness.
std::shared_ptr<ss::Material> Glass(const std::string& name, glm::vec3 tint) {
  auto m = Paint(name, tint, 0.95f);
  return m;
}

std::shared_ptr<ss::Material> Glow(const std::string& name, glm::vec3 color, float strength) {
  auto m = Paint(name, color, 0.3f);
  m->emissionColor = color * strength;
  // The emission colour is set together with the keyword that turns emission on.
  m->EnableKeyword("_EMISSION");
  return m;
}

std::shared_ptr<ss::Material> Textured(const std::string& name, std::shared_ptr<ss::Texture> texture, glm::vec3 color,
                                       float smoothness) {
  auto m = Paint(name, color, smoothness);
  m->mainTexture = std::move(texture);
  return m;
}

}  // namespace look
