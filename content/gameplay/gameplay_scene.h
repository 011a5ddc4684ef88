#pragma once

inline constexpr int kGamePlayBuildIndex = 4;

// Registers "GamePlay" and the enemy templates its levels name.
void RegisterGamePlayScene();
