/*
 * Puts a light in the shared live list when enabled and takes it out when disabled.
 */
#include "platform/render/light.h"

namespace ss {

void Light::OnEnable() { live_.Add(this, liveSlot_); }
void Light::OnDisable() { live_.Remove(liveSlot_); }

}  // namespace ss
