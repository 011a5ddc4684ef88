#pragma once
// Paint skins as material sets, the way the game dresses its pairs: each
// skin is one set for each renderer kind of the pair.
//   robot     paint, mechanics, head            (the robot's frame; head = [2])
//   car       paint, trim, glass, lights, chrome (the car's shell)
//   wings     paint, trim
//   airliner  engine, exhaust glow               (the flying car's jets)
//   gun       metal, paint
// Pair 0 (limousine) and pair 1 (sports car) have three skins each, pair 2
// (truck) one. The same materials come back on every call.
#include <string>

#include "platform/render/material.h"

namespace look {

struct SkinSet {
  std::string name;
  ss::MaterialList robot, car, wings, airliner, gun;
};

int SkinCount(int pair);
// Pair and skin outside the lists give the pair's (or pair 0's) first skin.
const SkinSet& Skin(int pair, int skin);

}  // namespace look
