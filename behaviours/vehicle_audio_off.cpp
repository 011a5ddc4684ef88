/*
 * Keeps a fixed table of references to sound objects and switches them on or off together. A slot
 * reads as empty once its object is destroyed, so both filling and switching test it first.
 */
#include "behaviours/vehicle_audio_off.h"

#include "platform/engine/trace.h"
#include "platform/engine/world.h"

using namespace ss;

vehicle_audio_off* vehicle_audio_off::Lookup() {
  GameObject* o = FindWithTag(kTag);
  return o ? o->GetComponent<vehicle_audio_off>() : nullptr;
}

void vehicle_audio_off::get_all_audiosources(GameObject* obj) {
  for (auto& slot : objs) {
    if (!slot) {  // a destroyed object reads as empty, so its slot is free
      slot = obj;
      return;
    }
  }
  Trace::Event("vehicle_sound_not_registered", {{"object", obj ? obj->name : ""}, {"slots", kSlots}});
}

void vehicle_audio_off::off_all_audio_sources() { SwitchAll(false); }
void vehicle_audio_off::on_all_audio_sources() { SwitchAll(true); }

void vehicle_audio_off::SwitchAll(bool on) {
  int count = 0;
  for (auto& slot : objs) {
    if (GameObject* o = slot.get()) {
      o->SetActive(on);
      // Counts live objects, not slots: with 4 registered and 1 of them destroyed since, the trace
      // says 3.
      ++count;
    }
  }
  Trace::Event("vehicle_sounds", {{"on", on}, {"count", count}});
}
