#pragma once
// The global listener: one master volume (0..1) over every sound of the game.
namespace ss {

struct AudioListener {
  static inline float volume = 1;
};

}  // namespace ss
