/*
 * Loads the three tables into one static store, which Tables() hands out by reference.
 */
#include "content/gameplay/level_tables.h"

namespace {
LevelTables& Store() {
  static LevelTables tables;
  return tables;
}
}  // namespace

bool LoadLevelTables(const std::string& assetsDir, std::string* error) {
  std::string dir = assetsDir + "/levels/";
  auto mission = LoadLevelTable(dir + "mission.jsonl", true, error);
  if (!mission) return false;
  auto truck = LoadLevelTable(dir + "truck.jsonl", true, error);
  if (!truck) return false;
  // This mode's rows may leave out objectives.
  auto points = LoadLevelTable(dir + "points.jsonl", false, error);
  if (!points) return false;
  // Reached only when all three have loaded, so a failure leaves the store unchanged.
  Store() = {std::move(*mission), std::move(*truck), std::move(*points)};
  return true;
}

const LevelTables& Tables() { return Store(); }
