#pragma once
// Level tables: one level per line of a JSON-lines file under assets/levels,
// read when "GamePlay" is built. Every field is checked where it enters; an
// error names the file, the line and the field.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct LevelRow {
  int line = 0;
  std::string name;
  float time = 300;
  int reward = 500;
  std::string missionText;
  std::vector<std::string> objectives;       // objective object names, in order
  std::vector<std::string> objectiveString;  // briefing per objective (tutorial)
  std::vector<glm::vec3> spawnPoints;        // player spawn points; at least one
  int max_count = 0;                         // ground enemies made at activation
  std::vector<std::string> enemies;          // template name per kind index
  std::vector<glm::vec3> enemies_spawn;      // place per kind index
  std::vector<glm::vec3> croco_spawn;        // raptor places
  std::vector<glm::vec3> tank_spawn;         // tank places
};

struct LevelTable {
  std::string file;
  std::vector<LevelRow> rows;
};

// Reads and validates a table; on failure returns nothing and sets *error to
// "file:line: field: what is wrong".
std::optional<LevelTable> LoadLevelTable(const std::string& path, bool needsObjectives, std::string* error);
