/*
 * Puts the shared scene look back to its initial values and lets go of the sky box.
 */
#include "platform/render/render_settings.h"

namespace ss {

void RenderSettings::Reset() {
  skybox.reset();
  ambientSky = {0.45f, 0.50f, 0.60f};
  ambientGround = {0.25f, 0.22f, 0.20f};
  fog = false;
  fogColor = {0.7f, 0.78f, 0.85f};
  fogStartDistance = 60;
  fogEndDistance = 400;
  shadowDistance = 60;
  environmentFromSky = true;
}

}  // namespace ss
