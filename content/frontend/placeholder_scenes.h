#pragma once

inline constexpr int kCarRobotSelectionBuildIndex = 2;
inline constexpr int kLevelSelectionBuildIndex = 3;

// "CarRobotSelection" (the main menu hub) and "LevelSelection": for now a
// label naming the screen, so that leaving a level loads a real scene.
void RegisterPlaceholderScenes();
