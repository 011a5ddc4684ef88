#include "platform/store/store_schema.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace ss {

// FULL: each commit syncs the write-ahead log, so a write that returned
// survives a power cut, not just a killed process (NORMAL in WAL mode only
// guarantees the latter and may roll back the latest commits on power loss).
// Measured with bench/store_bench on the dev box (ext4 on a virtual disk):
// NORMAL 30-47 us per write, FULL 170-195 us. The game writes a few keys per
// event (a result, a purchase, a selection) and at most one per frame while a
// slider is dragged, so 0.2 ms is affordable for never losing coins.
const char* const kSynchronousPragma = "PRAGMA synchronous=FULL";

SchemaState InspectSchema(sqlite3* db, int* rc) {
  sqlite3_stmt* st = nullptr;
  *rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &st, nullptr);
  if (*rc != SQLITE_OK) return SchemaState::Foreign;
  *rc = sqlite3_step(st);
  const int objects = *rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  if (*rc != SQLITE_ROW) return SchemaState::Foreign;
  *rc = SQLITE_OK;
  if (objects == 0) return SchemaState::Empty;

  // Columns in order: name, declared type, primary-key position.
  struct Column {
    std::string name, type;
    int pk;
    bool operator==(const Column&) const = default;
  };
  const std::vector<Column> expected = {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "", 0}};
  std::vector<Column> found;
  *rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('settings')", -1, &st, nullptr);
  if (*rc != SQLITE_OK) return SchemaState::Foreign;
  while ((*rc = sqlite3_step(st)) == SQLITE_ROW) {
    auto text = [&](int i) {
      const unsigned char* t = sqlite3_column_text(st, i);
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    found.push_back({text(0), text(1), sqlite3_column_int(st, 2)});
  }
  sqlite3_finalize(st);
  if (*rc != SQLITE_DONE) return SchemaState::Foreign;
  *rc = SQLITE_OK;
  if (found.empty()) return SchemaState::Foreign;
  return found == expected ? SchemaState::Ours : SchemaState::WrongLayout;
}

}  // namespace ss
