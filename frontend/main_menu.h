#pragma once
// The main menu. For now only the flag that survives a scene load: leaving a
// level for the mode selection sets it so that the hub opens on that panel.
#include "platform/engine/behaviour.h"

class MainMenu : public ss::Behaviour {
 public:
  static inline bool mode_selection_on = false;
};
