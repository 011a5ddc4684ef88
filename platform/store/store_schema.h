#pragma once
// The layout of progress.db and the connection settings, in one place so the
// benchmark's bare-SQLite baseline runs exactly what the store runs.
//
// One row per key. The type column names the kind of value and the CHECK
// keeps value's storage class in step with it, so a row can never claim to be
// an int and hold text.
struct sqlite3;

namespace ss {

inline constexpr int kBusyTimeoutMs = 2000;

// Synchronous level: see the comment in store_schema.cpp for the
// measurements behind it.
extern const char* const kSynchronousPragma;

inline constexpr const char* kCreateSql =
    "CREATE TABLE settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL CHECK ((type = 'int' AND typeof(value) = 'integer')"
    "  OR (type = 'float' AND typeof(value) = 'real')"
    "  OR (type = 'string' AND typeof(value) = 'text'))"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

inline constexpr const char* kUpsertSql =
    "INSERT INTO settings(key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
inline constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";
inline constexpr const char* kSelectAllSql = "SELECT key, type, value FROM settings";

enum class SchemaState {
  Empty,        // a new file: nothing in it yet
  Ours,         // the settings table with our columns
  Foreign,      // some other database: tables, but not ours
  WrongLayout,  // a settings table with other columns
};

// Looks at the schema without changing anything; *rc gets the SQLite result
// of the inspection itself (a damaged file shows up here too).
SchemaState InspectSchema(sqlite3* db, int* rc);

}  // namespace ss
