#pragma once
// The registry of the player's vehicle sound objects, on the one scene object
// tagged "vehicle_audio_off". The vehicle controller makes its sound objects
// at run time, so they register here instead of being wired in the scene;
// pause, flight and the end of a level then silence them all at once.
//
// Every caller reaches it the same way, through Lookup(): the active object
// tagged "vehicle_audio_off", if it carries this behaviour; otherwise the
// request does nothing.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

class vehicle_audio_off : public ss::Behaviour {
 public:
  static constexpr int kSlots = 25;
  static constexpr const char* kTag = "vehicle_audio_off";

  static vehicle_audio_off* Lookup();

  // Stores obj in the first free slot (never filled, or its object since
  // destroyed). With all slots live the object is not stored. No duplicate
  // check: the same object twice takes two slots.
  void get_all_audiosources(ss::GameObject* obj);
  // Deactivate / activate every registered object that still exists, in
  // slot order.
  void off_all_audio_sources();
  void on_all_audio_sources();

 private:
  void SwitchAll(bool on);
  std::vector<ss::Ref<ss::GameObject>> objs = std::vector<ss::Ref<ss::GameObject>>(kSlots);
};
