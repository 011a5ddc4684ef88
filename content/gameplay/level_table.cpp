/*
 * Turns a JSON-lines file into a LevelTable, or into one error message. LoadLevelTable walks the
 * file line by line and gives each row its own Reader, whose typed methods copy the fields that
 * are present and leave the others at their defaults. The Reader remembers whether anything
 * failed, so all fields can be read in a row and the result checked once at the end. Enemy names
 * are looked up among the registered templates, which therefore have to exist before a table is
 * loaded.
 */
#include "content/gameplay/level_table.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/template.h"

using nlohmann::json;

namespace {

// Lives for one line of the file and only refers to the caller's path and error string, so it must
// not outlive them.
struct Reader {
  const std::string& file;
  int line;
  std::string* error;
  bool ok = true;

  // Only the first failure of a row writes the message; later ones leave it alone, so the error
  // names the earliest bad field.
  bool Fail(const std::string& field, const std::string& what) {
    if (ok) *error = file + ":" + std::to_string(line) + ": " + field + ": " + what;
    ok = false;
    return false;
  }

  template <class T>
  void Number(const json& row, const char* field, T* out, T min, T max) {
    if (!row.contains(field)) return;  // keeps its default
    const json& v = row[field];
    if (!v.is_number()) {
      Fail(field, "must be a number");
      return;
    }
    T x = v.get<T>();
    // Both ends are allowed: with 1 to 36000 for time, 1 passes and 0.5 fails.
    if (x < min || x > max) {
      Fail(field, "must be between " + std::to_string(min) + " and " + std::to_string(max));
      return;
    }
    *out = x;
  }

  void String(const json& row, const char* field, std::string* out) {
    if (!row.contains(field)) return;
    if (!row[field].is_string()) {
      Fail(field, "must be a string");
      return;
    }
    *out = row[field].get<std::string>();
  }

  void Strings(const json& row, const char* field, std::vector<std::string>* out) {
    if (!row.contains(field)) return;
    const json& v = row[field];
    if (!v.is_array()) {
      Fail(field, "must be a list of strings");
      return;
    }
    for (const json& s : v) {
      if (!s.is_string()) {
        Fail(field, "must be a list of strings");
        return;
      }
      // Entries before a bad one stay in the list, which does no harm because the caller drops the
      // whole row once ok is false.
      out->push_back(s.get<std::string>());
    }
  }

  void Points(const json& row, const char* field, std::vector<glm::vec3>* out) {
    if (!row.contains(field)) return;
    const json& v = row[field];
    if (!v.is_array()) {
      Fail(field, "must be a list of [x, y, z] points");
      return;
    }
    for (const json& p : v) {
      if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
        Fail(field, "must be a list of [x, y, z] points");
        return;
      }
      out->push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
  }
};

}  // namespace

std::optional<LevelTable> LoadLevelTable(const std::string& path, bool needsObjectives, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return std::nullopt;
  }
  LevelTable table{path, {}};
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    // Skipped lines have already been counted, so errors give the line an editor shows. The blank
    // test comes first because it guarantees that the index in the second test is valid.
    if (text.find_first_not_of(" \t\r") == std::string::npos || text[text.find_first_not_of(" \t")] == '#') continue;
    Reader r{path, line, error};
    // The false turns exceptions off; bad JSON comes back as a discarded value, tested next.
    json row = json::parse(text, nullptr, false);
    if (row.is_discarded() || !row.is_object()) {
      r.Fail("line", "is not a JSON object");
      return std::nullopt;
    }
    LevelRow lv;
    lv.line = line;
    // Numbered by rows accepted so far, not by file line: the first level is Level0 even below
    // several comment lines.
    lv.name = "Level" + std::to_string(table.rows.size());
    r.String(row, "name", &lv.name);
    r.Number(row, "time", &lv.time, 1.0f, 36000.0f);
    r.Number(row, "reward", &lv.reward, 0, 1000000);
    r.String(row, "missionText", &lv.missionText);
    r.Strings(row, "objectives", &lv.objectives);
    r.Strings(row, "objectiveString", &lv.objectiveString);
    r.Points(row, "spawnPoints", &lv.spawnPoints);
    r.Number(row, "max_count", &lv.max_count, 0, 500);
    r.Strings(row, "enemies", &lv.enemies);
    r.Points(row, "enemies_spawn", &lv.enemies_spawn);
    r.Points(row, "croco_spawn", &lv.croco_spawn);
    r.Points(row, "tank_spawn", &lv.tank_spawn);
    if (r.ok && lv.spawnPoints.empty()) r.Fail("spawnPoints", "a level needs at least one spawn point");
    if (r.ok && needsObjectives && lv.objectives.empty()) r.Fail("objectives", "a level needs at least one objective");
    for (size_t k = 0; r.ok && k < lv.enemies.size(); ++k)
      if (!ss::Templates::Has(lv.enemies[k])) r.Fail("enemies", "no template named \"" + lv.enemies[k] + "\"");
    // One bad row rejects the whole table.
    if (!r.ok) return std::nullopt;
    table.rows.push_back(std::move(lv));
  }
  if (table.rows.empty()) {
    *error = path + ": holds no levels";
    return std::nullopt;
  }
  return table;
}
