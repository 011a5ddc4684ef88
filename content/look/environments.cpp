/*
 * Holds a fixed list of six skies with matching suns and applies one to the scene. Make fills the
 * list once, on the first call to Environments, and later calls hand out the same sky materials.
 * ApplyEnvironment looks up an index, sets the sky and aims the given light along the direction
 * stored in that sky, so the sky's sun and the light agree.
 */
#include "content/look/environments.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace look {

namespace {

std::shared_ptr<ss::Material> Sky(const std::string& name, const ss::SkyLook& look) {
  auto m = std::make_shared<ss::Material>("Sky " + name, glm::vec4(1));
  m->shading = ss::Shading::Sky;
  m->sky = look;
  return m;
}

glm::vec3 Dir(float x, float y, float z) { return glm::normalize(glm::vec3(x, y, z)); }

// The order of the push_back calls is the numbering in Env, so a new sky goes at the end, with its
// own constant.
std::vector<Environment> Make() {
  std::vector<Environment> out;
  ss::SkyLook day;
  day.zenith = {0.20f, 0.42f, 0.82f};
  day.horizon = {0.68f, 0.81f, 0.95f};
  day.ground = {0.38f, 0.36f, 0.33f};
  day.sunColor = {1.0f, 0.95f, 0.85f};
  day.sunDirection = Dir(0.55f, -0.62f, 0.55f);
  day.clouds = 0.45f;
  day.seed = 11;
  day.fogStart = 120;
  day.fogEnd = 650;
  out.push_back({"Day", Sky("Day", day), {1.0f, 0.95f, 0.86f}, 1.05f});

  // Starts as a copy of the day, so fields not set here, such as the sun's direction, keep the
  // day's values.
  ss::SkyLook grey = day;
  grey.zenith = {0.40f, 0.44f, 0.50f};
  grey.horizon = {0.62f, 0.65f, 0.68f};
  grey.ground = {0.30f, 0.30f, 0.31f};
  grey.sunColor = {0.45f, 0.46f, 0.48f};
  grey.clouds = 0.95f;
  grey.cloudColor = {0.66f, 0.68f, 0.71f};
  grey.seed = 23;
  grey.ambient = 1.25f;
  grey.fogStart = 40;
  grey.fogEnd = 320;
  // The last two values are rain and snow.
  out.push_back({"Overcast", Sky("Overcast", grey), {0.62f, 0.64f, 0.68f}, 0.55f, true, false});

  ss::SkyLook dusk;
  dusk.zenith = {0.16f, 0.20f, 0.42f};
  dusk.horizon = {1.0f, 0.56f, 0.32f};
  dusk.ground = {0.25f, 0.18f, 0.16f};
  dusk.sunColor = {1.0f, 0.58f, 0.28f};
  // The direction is the way the light travels, so a small negative y is a low sun: -0.16 puts it
  // about 9 degrees above the horizon.
  dusk.sunDirection = Dir(-0.35f, -0.16f, -0.92f);
  dusk.sunSize = 0.06f;
  dusk.clouds = 0.35f;
  dusk.cloudColor = {1.0f, 0.70f, 0.55f};
  dusk.seed = 5;
  dusk.fogStart = 90;
  dusk.fogEnd = 550;
  out.push_back({"Sunset", Sky("Sunset", dusk), {1.0f, 0.66f, 0.42f}, 0.95f});

  ss::SkyLook night;
  night.zenith = {0.01f, 0.02f, 0.07f};
  night.horizon = {0.07f, 0.09f, 0.17f};
  night.ground = {0.03f, 0.03f, 0.04f};
  night.sunColor = {0.55f, 0.62f, 0.85f};  // the moon
  night.sunDirection = Dir(0.4f, -0.55f, -0.7f);
  night.sunSize = 0.03f;
  night.clouds = 0.25f;
  night.cloudColor = {0.10f, 0.11f, 0.16f};
  night.stars = 1;
  night.seed = 31;
  night.ambient = 1.6f;  // a city night: lamps and windows lift the dark
  night.fogStart = 50;
  night.fogEnd = 380;
  out.push_back({"Night", Sky("Night", night), {0.5f, 0.58f, 0.85f}, 0.6f});

  ss::SkyLook sand = day;
  sand.zenith = {0.28f, 0.50f, 0.80f};
  sand.horizon = {0.93f, 0.83f, 0.64f};
  sand.ground = {0.76f, 0.62f, 0.42f};
  sand.sunColor = {1.0f, 0.92f, 0.74f};
  sand.sunDirection = Dir(-0.3f, -0.8f, 0.5f);
  sand.clouds = 0.1f;
  sand.seed = 47;
  sand.fogStart = 100;
  sand.fogEnd = 520;
  out.push_back({"Desert", Sky("Desert", sand), {1.0f, 0.93f, 0.78f}, 1.15f});

  ss::SkyLook snow = day;
  snow.zenith = {0.56f, 0.63f, 0.73f};
  snow.horizon = {0.86f, 0.89f, 0.93f};
  snow.ground = {0.88f, 0.90f, 0.94f};
  snow.sunColor = {0.7f, 0.74f, 0.8f};
  snow.clouds = 0.85f;
  snow.cloudColor = {0.90f, 0.92f, 0.95f};
  snow.seed = 53;
  snow.ambient = 1.3f;
  snow.fogStart = 30;
  snow.fogEnd = 260;
  out.push_back({"Snow", Sky("Snow", snow), {0.85f, 0.88f, 0.95f}, 0.7f, false, true});
  return out;
}

}  // namespace

const std::vector<Environment>& Environments() {
  static const std::vector<Environment> all = Make();
  return all;
}

std::vector<std::shared_ptr<ss::Material>> SkyBoxes() {
  std::vector<std::shared_ptr<ss::Material>> out;
  for (const auto& e : Environments()) out.push_back(e.sky);
  return out;
}

void ApplyEnvironment(int index, ss::Light* sun) {
  const auto& all = Environments();
  if (index < 0 || index >= static_cast<int>(all.size())) return;
  const Environment& e = all[static_cast<size_t>(index)];
  // The sky is set before the sun is checked, so a null sun still changes the sky.
  ss::RenderSettings::skybox = e.sky;
  if (!sun) return;
  sun->type = ss::Light::Type::Directional;
  sun->color = glm::vec4(e.sunColor, 1);
  sun->intensity = e.sunIntensity;
  sun->shadows = ss::Light::Shadows::Soft;
  glm::vec3 dir = glm::normalize(e.sky->sky.sunDirection);
  // Turns the light's +z onto `dir`. With +y as up, a direction within about 8 degrees of vertical
  // would be almost parallel to it and their cross product would shrink towards zero, so up
  // becomes +z there.
  sun->transform().SetRotation(glm::quatLookAtLH(dir, std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0)));
}

}  // namespace look
