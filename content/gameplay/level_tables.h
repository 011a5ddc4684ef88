#pragma once
// The level tables of the three level-based modes, read and checked once
// when content registers, so that a bad table stops the game at launch with
// a message naming the file, line and field, never halfway into a level.
#include <string>

#include "content/gameplay/level_table.h"

struct LevelTables {
  LevelTable mission;
  LevelTable truck;
  LevelTable points;
};

// Loads the tables from assetsDir/levels; false and *error on a bad table.
bool LoadLevelTables(const std::string& assetsDir, std::string* error);
const LevelTables& Tables();
