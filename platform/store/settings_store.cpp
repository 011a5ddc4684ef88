/*
 * Keeps a map of typed values in memory in front of one SQLite table. Open drives TryOpen, which
 * connects, has Load check the file and fill cache_, and then prepares the two write statements; a
 * corrupt result leads to one move aside and one retry. Getters look in cache_ alone, while Put
 * and DeleteKey change both cache_ and the database and pass the SQLite result to ReportWrite. A
 * null db_ marks a memory-only store, whose writes stop at the map.
 */
#include "platform/store/settings_store.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <system_error>

#include "platform/engine/trace.h"
#include "platform/store/quarantine.h"
#include "platform/store/store_schema.h"
#include "platform/store/utf8.h"

namespace ss {

namespace {

constexpr const char* kFileName = "progress.db";

bool IsCorruption(int rc) {
  // TryOpen turns on extended codes, which carry the primary code in the low byte:
  // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT. Other codes, such as a busy
  // or I/O error, say nothing against the file's contents, so it is not moved aside.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Runs a statement that returns at most one text column and hands back its
// first row ("" when none).
int QueryText(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  out->clear();
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    if (const unsigned char* t = sqlite3_column_text(st, 0)) out->assign(reinterpret_cast<const char*>(t));
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc;
}

// The exact bytes of a text column, embedded NULs included.
std::string ColumnBytes(sqlite3_stmt* st, int column) {
  const void* bytes = sqlite3_column_blob(st, column);
  const int size = sqlite3_column_bytes(st, column);
  return bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
}

// The float as a person would write it (0.1, not 0.100000001490116).
nlohmann::json FloatJson(float v) {
  if (!std::isfinite(v)) return nullptr;
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, v).ptr;
  *end = 0;
  // Going through the shortest text turns 0.1f into the double nearest 0.1; widening the float
  // directly would keep its rounding error.
  return std::strtod(text, nullptr);
}

}  // namespace

const char* SettingsStore::TypeName(Entry::Type t) {
  switch (t) {
    case Entry::Type::Int: return "int";
    case Entry::Type::Float: return "float";
    case Entry::Type::String: return "string";
  }
  return "int";
}

SettingsStore::~SettingsStore() { Close(); }

// May run more than once: finalizing null does nothing and each pointer is cleared. cache_ is left
// alone, so a store closed after loading goes on serving its values from memory.
void SettingsStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore());
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dir, std::string* message) {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / kFileName;

  std::string why, note;
  OpenStatus status = store->TryOpen(file, &why, &note);
  if (status == OpenStatus::Corrupt) {
    std::string moveError;
    std::filesystem::path aside = MoveAside(file, &moveError);
    if (aside.empty()) {
      note = "settings: " + file.string() + " is unreadable (" + why + ") and could not be moved aside (" +
             moveError + "); progress will not be saved this session";
      status = OpenStatus::Failed;
      // The note already holds the reason, and an empty why keeps the Failed branch below from
      // adding it again.
      why.clear();
    } else {
      note = "settings: " + file.string() + " was unreadable (" + why + "); moved it to " + aside.string() +
             " and started fresh";
      // Load may have succeeded before preparing a write statement reported corruption, so old
      // rows can still be here.
      store->cache_.clear();
      why.clear();
      std::string retryNote;
      status = store->TryOpen(file, &why, &retryNote);
      if (!retryNote.empty()) note += "; " + retryNote;
      // A fresh file that is still unreadable is not worth a second move.
      if (status == OpenStatus::Corrupt) status = OpenStatus::Failed;
    }
  }
  if (status == OpenStatus::Failed) {
    store->Close();
    if (!why.empty()) {
      if (!note.empty()) note += "; ";
      note += "settings: cannot open " + file.string() + " (" + why + "); progress will not be saved this session";
    }
  }
  if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
  if (message) *message = note;
  return store;
}

SettingsStore::OpenStatus SettingsStore::TryOpen(const std::filesystem::path& file, std::string* why,
                                                 std::string* note) {
  Close();
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return OpenStatus::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Another instance (or the prefs command) may hold the write lock briefly.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // SQLite falls back to read-only access when the file cannot be opened for writing, so this has
  // to be asked. Switching the journal mode may need to write, so it is skipped then.
  const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
  std::string mode;
  if (!readOnly) {
    rc = QueryText(db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) {
      *why = sqlite3_errmsg(db_);
      return IsCorruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
    }
    // This setting belongs to the connection, not to the file, so it is applied at each open.
    rc = sqlite3_exec(db_, kSynchronousPragma, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      *why = sqlite3_errmsg(db_);
      return IsCorruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
    }
  }

  OpenStatus status = Load(why, note);
  if (status != OpenStatus::Ok) return status;

  if (readOnly) {
    // What is there can still be played with; it just will not be kept.
    if (!note->empty()) *note += "; ";
    *note += "settings: " + file.string() + " is read-only; changes will not be saved this session";
    // Without db_ the loaded values stay readable and writes change memory only, while file_ stays
    // empty. Ok is returned so that Open does not treat this as a failure.
    Close();
    return OpenStatus::Ok;
  }

  // Prepared after Load, which on an empty file first has to run kCreateSql. Both statements live
  // until Close and are reused by Put and DeleteKey.
  rc = sqlite3_prepare_v3(db_, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kDeleteSql, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr);
  if (rc != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    return IsCorruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
  }
  file_ = file;
  return OpenStatus::Ok;
}

SettingsStore::OpenStatus SettingsStore::Load(std::string* why, std::string* note) {
  auto fail = [&](int rc) {
    *why = sqlite3_errmsg(db_);
    return IsCorruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
  };

  std::string check;
  int rc = QueryText(db_, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    // The report can run to many lines; a message must stay one short line.
    std::string brief = check.substr(0, 160);
    for (char& c : brief) c = c == '\n' ? ' ' : c;
    *why = "integrity check: " + brief + (check.size() > brief.size() ? "..." : "");
    return OpenStatus::Corrupt;
  }

  SchemaState schema = InspectSchema(db_, &rc);
  if (rc != SQLITE_OK) return fail(rc);
  switch (schema) {
    case SchemaState::Ours: break;
    case SchemaState::Empty:
      // A read-only empty file cannot be given its table; there is nothing to load, and TryOpen
      // goes on without the file.
      if (sqlite3_db_readonly(db_, "main") == 1) return OpenStatus::Ok;
      rc = sqlite3_exec(db_, kCreateSql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return fail(rc);
      return OpenStatus::Ok;
    // An intact database of another kind is reported as corrupt too, so Open moves it aside
    // instead of writing into it.
    case SchemaState::Foreign:
      *why = "not a settings database: it has no settings table";
      return OpenStatus::Corrupt;
    case SchemaState::WrongLayout:
      *why = "the settings table has an unexpected layout";
      return OpenStatus::Corrupt;
  }

  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db_, kSelectAllSql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  int skipped = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string key = ColumnBytes(st, 0);
    const unsigned char* typeText = sqlite3_column_text(st, 1);
    std::string_view type = typeText ? reinterpret_cast<const char*>(typeText) : "";
    int storage = sqlite3_column_type(st, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      // A number outside 32 bits, such as 3000000000, is not truncated: it falls through to the
      // skipped count.
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        cache_.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
        continue;
      }
    } else if (type == "float" && storage == SQLITE_FLOAT) {
      cache_.insert_or_assign(std::move(key), Value(static_cast<float>(sqlite3_column_double(st, 2))));
      continue;
    } else if (type == "string" && storage == SQLITE_TEXT) {
      cache_.insert_or_assign(std::move(key), Value(ColumnBytes(st, 2)));
      continue;
    }
    ++skipped;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    cache_.clear();
    return fail(rc);
  }
  // Rows our own writes cannot produce (edited by hand); keep them on disk
  // untouched but read the keys as absent.
  if (skipped > 0) *note = "settings: ignored " + std::to_string(skipped) + " malformed row(s)";
  return OpenStatus::Ok;
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
  // The map's std::less<> lets a string_view be looked up without building a string. The returned
  // pointer leads into the map and lasts until the key is erased.
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
  const Value* v = Find(key);
  // get_if gives null for another type and nothing is converted: a key holding the float 2.0
  // yields def here, not 2.
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
  const Value* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(def);
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void SettingsStore::SetInt(std::string_view key, int v) { Put(key, Value(v)); }

void SettingsStore::SetFloat(std::string_view key, float v) {
  // Leaving before Put keeps the key's earlier value, in memory and in the file.
  if (std::isnan(v)) {
    lastError_ = "refused to store NaN under " + std::string(key);
    std::fprintf(stderr, "settings: %s\n", lastError_.c_str());
    return;
  }
  Put(key, Value(v));
}

void SettingsStore::SetString(std::string_view key, std::string_view v) { Put(key, Value(std::string(v))); }

void SettingsStore::Put(std::string_view key, Value v) {
  // The cast relies on Value listing its alternatives in the order of Entry::Type: index 0 is int,
  // 1 float, 2 string. List casts the same way, so the two orders must change together.
  const auto type = static_cast<Entry::Type>(v.index());
  if (Trace::Enabled()) {
    nlohmann::json value;
    if (auto* i = std::get_if<int>(&v)) value = *i;
    else if (auto* f = std::get_if<float>(&v)) value = FloatJson(*f);
    else value = ValidUtf8(std::get<std::string>(v));
    Trace::Event("settings_write", {{"key", ValidUtf8(key)}, {"type", TypeName(type)}, {"value", value}});
  }

  if (db_) {
    // SQLITE_STATIC makes SQLite borrow the bytes of key and v instead of copying them, so v must
    // not be moved into cache_ until the statement has run and its bindings are cleared.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, TypeName(type), -1, SQLITE_STATIC);
    if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(upsert_, 3, *i);
    else if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(upsert_, 3, *f);
    else {
      const std::string& s = std::get<std::string>(v);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(upsert_);
    // The reset is needed after failure as well as success before the statement can be bound
    // again; the result to report is the one from step.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    ReportWrite(key, rc);
  }

  // Memory follows the game even when the disk refused: the session goes on
  // with what the player just did, and the message says it was not saved.
  auto it = cache_.find(key);
  if (it == cache_.end()) cache_.emplace(std::string(key), std::move(v));
  else it->second = std::move(v);
}

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  // A malformed row that Load skipped counts as absent here, so it stays on disk.
  if (it == cache_.end()) return;
  // Memory goes first, so the key is gone for this session even when the disk refuses; it would
  // then be back at the next start.
  cache_.erase(it);
  if (Trace::Enabled()) Trace::Event("settings_delete", {{"key", ValidUtf8(key)}});
  if (!db_) return;
  sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(erase_);
  sqlite3_reset(erase_);
  sqlite3_clear_bindings(erase_);
  ReportWrite(key, rc);
}

void SettingsStore::ReportWrite(std::string_view key, int rc) {
  // Clearing the text also rearms the message below: three failed writes in a row print one line,
  // and a failure after a success prints again.
  if (rc == SQLITE_DONE) {
    lastError_.clear();
    return;
  }
  // One line per run of failures, not one per frame of a full disk.
  const bool first = lastError_.empty();
  lastError_ = "could not save " + std::string(key) + ": " + sqlite3_errmsg(db_);
  if (first) std::fprintf(stderr, "settings: %s; the change is kept for this session only\n", lastError_.c_str());
}

void SettingsStore::Flush() {
  if (!db_) return;
  // A passive checkpoint copies what it can without waiting for other connections to finish.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // BUSY only means a reader kept part of the log; the commits are safe.
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
    lastError_ = std::string("flush failed: ") + sqlite3_errmsg(db_);
    std::fprintf(stderr, "settings: %s\n", lastError_.c_str());
  }
}

std::vector<SettingsStore::Entry> SettingsStore::List() const {
  std::vector<Entry> out;
  out.reserve(cache_.size());
  // Entries are copies made in map order, so they stay valid after later writes to the store.
  for (const auto& [key, v] : cache_) {
    Entry e;
    e.key = key;
    e.type = static_cast<Entry::Type>(v.index());
    if (auto* i = std::get_if<int>(&v)) e.intValue = *i;
    else if (auto* f = std::get_if<float>(&v)) e.floatValue = *f;
    else e.stringValue = std::get<std::string>(v);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace ss
