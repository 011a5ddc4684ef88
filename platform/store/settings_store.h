#pragma once
// The settings store: typed values (32-bit int, 32-bit float, string) under
// string keys, kept in one SQLite file, progress.db, in the data folder.
//
// All rows are loaded into memory when the store opens, so reads never touch
// the disk (game code reads keys every frame). Every write updates memory and
// is committed to the file on its own, so a killed process loses nothing it
// wrote before the kill. A file that cannot be read as our store is moved
// aside and the game starts fresh; a folder where no file can be made gives a
// store that lives in memory only. Either way there is a one-line message and
// never a crash.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ss {

class SettingsStore {
 public:
  struct Entry {
    enum class Type { Int, Float, String };
    std::string key;
    Type type = Type::Int;
    // Only the field matching `type` is meaningful.
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
  };
  // "int", "float" or "string": the stored type column, the trace and the
  // prefs command all spell types this way.
  static const char* TypeName(Entry::Type type);

  // Opens (or creates) <dir>/progress.db. Never returns null. When something
  // was out of the ordinary (file moved aside, memory fallback) the one-line
  // explanation goes to stderr and, if asked, into *message; otherwise
  // *message is cleared.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dir,
                                             std::string* message = nullptr);
  // A store that keeps nothing once destroyed: tests, and the fallback.
  static std::unique_ptr<SettingsStore> OpenInMemory();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A key stored under another type reads as the default.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;

  // Writing a key under another type replaces it. A NaN float is refused
  // (and reported) rather than stored: SQLite would turn it into NULL and the
  // next start would see a different value from this one.
  void SetInt(std::string_view key, int v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string_view v);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Writes are already committed and synced one by one; Flush also moves the
  // write-ahead log into the main file, so the file alone is complete.
  void Flush();

  // Every entry, sorted by key (bytewise).
  std::vector<Entry> List() const;

  // False when the store lives in memory only.
  bool Persistent() const { return db_ != nullptr; }
  // The backing file; empty for a memory store.
  const std::filesystem::path& File() const { return file_; }
  // Why the last write or flush did not reach the file; empty when it did.
  const std::string& LastError() const { return lastError_; }

 private:
  using Value = std::variant<int, float, std::string>;
  enum class OpenStatus { Ok, Corrupt, Failed };

  SettingsStore() = default;
  OpenStatus TryOpen(const std::filesystem::path& file, std::string* why, std::string* note);
  OpenStatus Load(std::string* why, std::string* note);
  void Close();
  const Value* Find(std::string_view key) const;
  void Put(std::string_view key, Value v);
  void ReportWrite(std::string_view key, int rc);

  std::map<std::string, Value, std::less<>> cache_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::string lastError_;
};

}  // namespace ss
