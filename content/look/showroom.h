#pragma once
// "Showroom": every model of the game on a turntable in turn, for art
// review: each car-and-robot pair in each skin, transforming from car to
// robot, back, and taking off as a flying car; then the enemies, civilians,
// traffic cars and the checkpoint. The sky cycles through the environments.
inline constexpr int kShowroomBuildIndex = 20;

void RegisterShowroom();
