/*
 * Tests SettingsStore on real SQLite files in temporary folders. The fixture's tests write through
 * an open store, then mostly drop it and open the same folder again, so that the values read back
 * come from progress.db and not from memory. The bad-file tests put a broken or foreign
 * progress.db in place before Open and check that it is moved aside unchanged, reported, and
 * replaced by an empty store that works. The last tests cover the fallback to memory when a folder
 * cannot be used and the trace line made for a write.
 */
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/engine/trace.h"
#include "support/temp_dir.h"

namespace {

using ss::SettingsStore;
using Type = SettingsStore::Entry::Type;
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for the comparisons below. A file that cannot be opened reads
// as an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before a
// store opens it.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Sorting puts a moved file directly before its companions, since a name sorts ahead of the same
// name with "-shm" or "-wal" added. The tests index into the result on that basis.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().starts_with("progress.db.corrupt-")) found.push_back(e.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Runs SQL on a file with the bare library, as some other program would.
void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before SQLite's buffer is freed, and the database is closed before the
  // last check, because a failing ASSERT returns from the function at once.
  std::string text = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void Reopen() {
    // The old store must be closed first. Assignment alone would open the new one while the old
    // still held the file, and the test would not show what survives a close.
    store.reset();
    store = SettingsStore::Open(dir.path());
  }
  fs::path File() const { return dir.path() / "progress.db"; }

  // Declared before the store, so it exists when the store opens and is removed only after the
  // store has closed.
  sstest::TempDir dir;
  std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir.path());
};

using namespace std::string_literals;

// Keys and values a careless store would mangle: SQL text, quotes, NULs,
// non-ASCII, the limits of each type.
struct Sample {
  // Only the value field that matches the type is used; the others keep their defaults.
  std::string key;
  Type type;
  int i = 0;
  float f = 0;
  std::string s;
};

const std::vector<Sample>& Samples() {
  // Keys must be unique, because a test compares the number of stored entries with the number of
  // samples. Text with a NUL inside needs the s suffix: without it "a\0b" would be cut to "a".
  static const std::vector<Sample> samples = {
      {"mode_is", Type::Int, 3},
      {"min", Type::Int, std::numeric_limits<int>::min()},
      {"max", Type::Int, std::numeric_limits<int>::max()},
      {"player_coins", Type::Float, 0, 1234.5f},
      {"tenth", Type::Float, 0, 0.1f},
      {"tiny", Type::Float, 0, std::numeric_limits<float>::denorm_min()},
      {"huge", Type::Float, 0, std::numeric_limits<float>::max()},
      {"inf", Type::Float, 0, -std::numeric_limits<float>::infinity()},
      {"negzero", Type::Float, 0, -0.0f},
      {"PlayerName", Type::String, 0, 0, "Player8721"},
      {"empty", Type::String, 0, 0, ""},
      {"sql", Type::String, 0, 0, "x'); DROP TABLE settings; --"},
      {"quotes", Type::String, 0, 0, "say \"hi\" it's ok"},
      {"utf8", Type::String, 0, 0, "Zoë 🚗 Straße"},
      {"nul", Type::String, 0, 0, "a\0b"s},
      {"lines", Type::String, 0, 0, "one\ntwo\tthree"},
      {"'); DELETE FROM settings; --", Type::Int, 7},
      {"key \"with\" 'quotes'", Type::String, 0, 0, "v"},
      {"k\0ey"s, Type::Int, 8},
      {"", Type::Int, 9},
  };
  return samples;
}

void WriteSample(SettingsStore& store, const Sample& s) {
  switch (s.type) {
    case Type::Int: store.SetInt(s.key, s.i); break;
    case Type::Float: store.SetFloat(s.key, s.f); break;
    case Type::String: store.SetString(s.key, s.s); break;
  }
}

// The defaults passed here (-1 and "default") are not the value of any sample, so a key that is
// lost or has the wrong type cannot pass as correct. New samples must avoid them too.
void ExpectSample(const SettingsStore& store, const Sample& s) {
  SCOPED_TRACE("key '" + s.key + "'");
  ASSERT_TRUE(store.HasKey(s.key));
  switch (s.type) {
    case Type::Int: EXPECT_EQ(store.GetInt(s.key, -1), s.i); break;
    case Type::Float: {
      float got = store.GetFloat(s.key, -1);
      EXPECT_EQ(got, s.f);
      // -0.0 compares equal to 0.0, so only the sign bit shows whether negative zero survived.
      EXPECT_EQ(std::signbit(got), std::signbit(s.f));
      break;
    }
    case Type::String: EXPECT_EQ(store.GetString(s.key, "default"), s.s); break;
  }
}

TEST_F(SettingsStoreTest, ValuesRoundTripExactlyInSessionAndAfterReopen) {
  // All samples are written before any is checked, so a key that overwrites or damages another one
  // is noticed.
  for (const Sample& s : Samples()) WriteSample(*store, s);
  for (const Sample& s : Samples()) ExpectSample(*store, s);
  Reopen();
  ASSERT_TRUE(store->Persistent());
  for (const Sample& s : Samples()) ExpectSample(*store, s);
  // An equal count shows that no two keys were merged, for example by cutting "k\0ey" at its NUL,
  // and that no extra rows appeared.
  EXPECT_EQ(store->List().size(), Samples().size());
}

TEST_F(SettingsStoreTest, AbsentOrOtherTypeReadsAsDefault) {
  store->SetInt("i", 5);
  store->SetFloat("f", 2.5f);
  store->SetString("s", "text");
  EXPECT_EQ(store->GetInt("absent"), 0);
  EXPECT_EQ(store->GetFloat("absent"), 0.0f);
  EXPECT_EQ(store->GetString("absent"), "");
  // Nothing is converted between types: the stored int 5 read as a float gives the default 7.5,
  // not 5.0, and below the float 2.5 read as an int gives 3, not 2.
  EXPECT_EQ(store->GetFloat("i", 7.5f), 7.5f);
  EXPECT_EQ(store->GetString("i", "d"), "d");
  EXPECT_EQ(store->GetInt("f", 3), 3);
  EXPECT_EQ(store->GetString("f", "d"), "d");
  EXPECT_EQ(store->GetInt("s", 3), 3);
  EXPECT_EQ(store->GetFloat("s", 7.5f), 7.5f);

  // Writing another type replaces the key, and that survives a reopen.
  store->SetString("i", "now text");
  Reopen();
  EXPECT_EQ(store->GetInt("i", -1), -1);
  EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_F(SettingsStoreTest, DeleteRemovesKeyForGood) {
  store->SetInt("keep", 1);
  store->SetInt("gone", 2);
  store->DeleteKey("gone");
  store->DeleteKey("never-there");
  EXPECT_FALSE(store->HasKey("gone"));
  // 42 shows that the caller's default is returned and not the deleted 2. The reopen then shows
  // that the deletion reached the file.
  EXPECT_EQ(store->GetInt("gone", 42), 42);
  Reopen();
  EXPECT_TRUE(store->HasKey("keep"));
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_TRUE(store->LastError().empty());
}

TEST_F(SettingsStoreTest, ListIsSortedAndTyped) {
  // Written as b, c, a, so the order expected below can come only from sorting by key, not from
  // the order of writing.
  store->SetString("b", "two");
  store->SetFloat("c", 0.5f);
  store->SetInt("a", 1);
  auto list = store->List();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].key, "a");
  EXPECT_EQ(list[0].type, Type::Int);
  EXPECT_EQ(list[0].intValue, 1);
  EXPECT_EQ(list[1].key, "b");
  EXPECT_EQ(list[1].type, Type::String);
  EXPECT_EQ(list[1].stringValue, "two");
  EXPECT_EQ(list[2].key, "c");
  EXPECT_EQ(list[2].type, Type::Float);
  EXPECT_EQ(list[2].floatValue, 0.5f);
}

TEST_F(SettingsStoreTest, NanIsRefusedAndTheOldValueKept) {
  store->SetFloat("player_coins", 300.0f);
  store->SetFloat("player_coins", std::nanf(""));
  EXPECT_EQ(store->GetFloat("player_coins"), 300.0f);
  EXPECT_FALSE(store->LastError().empty());
  // The check above reads the open store; after reopening, the file too must still hold 300.
  Reopen();
  EXPECT_EQ(store->GetFloat("player_coins"), 300.0f);
}

TEST_F(SettingsStoreTest, TwoOpenStoresOnOneFileDoNotLoseEachOthersWrites) {
  // The game running while the prefs command edits the same file.
  auto other = SettingsStore::Open(dir.path());
  store->SetInt("from_game", 1);
  other->SetInt("from_tool", 2);
  // This write comes after the other store has changed the file. If a store wrote back its own
  // earlier view of all keys, "from_tool" would be lost here.
  store->SetInt("from_game_again", 3);
  EXPECT_TRUE(store->LastError().empty());
  EXPECT_TRUE(other->LastError().empty());
  other.reset();
  Reopen();
  EXPECT_EQ(store->GetInt("from_game"), 1);
  EXPECT_EQ(store->GetInt("from_tool"), 2);
  EXPECT_EQ(store->GetInt("from_game_again"), 3);
}

TEST_F(SettingsStoreTest, StoredTextIsOneRowPerKeyWithTheSqlTextLiteral) {
  store->SetString("x'); DROP TABLE settings; --", "'); DROP TABLE settings; --");
  // Closes the store so that the file is read below with the plain library and no other
  // connection.
  store.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // The text pointers are valid only until the next step, so the columns are compared before
  // stepping on to check that there is no second row.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "x'); DROP TABLE settings; --");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "string");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "'); DROP TABLE settings; --");
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  // The statement must be finalized first: sqlite3_close refuses to close a connection that still
  // has one.
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// --- Files that are not our store ---

struct BadFile {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  void (*make)(const fs::path& file);
  const char* reason;  // part of the message that says what was wrong
};

void Garbage(const fs::path& file) {
  std::string bytes;
  // A fixed pattern, the same on each run, whose first bytes 7, 138, 13 are not the start of an
  // SQLite header.
  for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) & 0xff));
  WriteFile(file, bytes);
}

// A valid SQLite database that belongs to something else: it opens without error but has no
// settings table.
void ForeignDatabase(const fs::path& file) {
  Exec(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
}

// The table has the right name but lacks the type column.
void WrongLayout(const fs::path& file) {
  Exec(file, "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT); INSERT INTO settings VALUES ('a', '1');");
}

// A real store whose index pages were overwritten: the header still reads
// fine, so only the integrity check can tell.
void DamagedPages(const fs::path& file) {
  {
    // The inner block closes the store before the file is read and overwritten. 2000 entries of
    // over 40 bytes make at least 80000 bytes, well above the 16384 required below.
    auto store = SettingsStore::Open(file.parent_path());
    for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
  }
  std::string bytes = ReadFile(file);
  ASSERT_GT(bytes.size(), 4096u * 4);
  // The first 8192 and the last 4096 bytes are kept, so the header stays readable while the middle
  // is overwritten.
  for (size_t i = 4096 * 2; i < bytes.size() - 4096; ++i) bytes[i] = static_cast<char>(i * 7);
  WriteFile(file, bytes);
}

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, IsMovedAsideWithAMessageAndAFreshStoreStarts) {
  sstest::TempDir dir;
  const fs::path file = dir.path() / "progress.db";
  GetParam().make(file);
  // A stale log beside it must go with it, or it would attach to the fresh file.
  WriteFile(fs::path(file.string() + "-wal"), "stale log");
  // Taken after the file is made and before Open touches it, to prove later that the copy holds
  // the same bytes.
  const std::string original = ReadFile(file);

  std::string message;
  testing::internal::CaptureStderr();
  auto store = SettingsStore::Open(dir.path(), &message);
  const std::string printed = testing::internal::GetCapturedStderr();

  EXPECT_NE(message.find("moved it to"), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  // The message must be a single line, and the same text must go both to the caller and to stderr.
  EXPECT_EQ(message.find('\n'), std::string::npos);
  EXPECT_NE(printed.find(message), std::string::npos);

  // The file, its -wal and the -shm SQLite made while looking at them.
  auto copies = CorruptCopies(dir.path());
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(ReadFile(copies[0]), original);
  EXPECT_EQ(copies[1].string(), copies[0].string() + "-shm");
  EXPECT_EQ(copies[2].string(), copies[0].string() + "-wal");
  EXPECT_EQ(ReadFile(copies[2]), "stale log");
  EXPECT_NE(message.find(copies[0].string()), std::string::npos);

  ASSERT_TRUE(store->Persistent());
  EXPECT_TRUE(store->List().empty());
  store->SetInt("fresh", 1);
  store.reset();
  // Filled in beforehand to show that a successful Open clears the message instead of leaving old
  // text in it.
  message = "unchanged?";
  store = SettingsStore::Open(dir.path(), &message);
  EXPECT_EQ(message, "");
  EXPECT_EQ(store->GetInt("fresh"), 1);
  // Still the three from before: opening the fresh store moved nothing aside.
  EXPECT_EQ(CorruptCopies(dir.path()).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
                         ::testing::Values(BadFile{"Garbage", Garbage, "not a database"},
                                           BadFile{"ForeignDatabase", ForeignDatabase, "no settings table"},
                                           BadFile{"WrongLayout", WrongLayout, "unexpected layout"},
                                           BadFile{"DamagedPages", DamagedPages, "integrity check"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreFiles, EmptyFileIsJustANewStore) {
  sstest::TempDir dir;
  // SQLite treats a file of zero length as an empty database, so unlike the foreign database above
  // it is not moved aside for having no settings table.
  WriteFile(dir.path() / "progress.db", "");
  std::string message = "unchanged?";
  auto store = SettingsStore::Open(dir.path(), &message);
  EXPECT_EQ(message, "");
  EXPECT_TRUE(store->Persistent());
  EXPECT_TRUE(CorruptCopies(dir.path()).empty());
}

TEST(SettingsStoreFiles, ASecondBadFileDoesNotOverwriteTheFirstCopy) {
  sstest::TempDir dir;
  Garbage(dir.path() / "progress.db");
  // The returned store is dropped at once, which closes the fresh progress.db before the next line
  // overwrites it. The second content differs from the first so that the two copies can be told
  // apart.
  SettingsStore::Open(dir.path());
  WriteFile(dir.path() / "progress.db", std::string(4096, 'x'));
  SettingsStore::Open(dir.path());
  std::vector<fs::path> copies;
  for (const fs::path& p : CorruptCopies(dir.path())) {
    // Companion files are left out, as only the two main copies matter here. They are made moments
    // apart and must still get different names.
    if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm")) copies.push_back(p);
  }
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(ReadFile(copies[0]), ReadFile(copies[1]));
}

TEST(SettingsStoreFiles, UnusableFolderFallsBackToMemory) {
  sstest::TempDir dir;
  // A folder that cannot exist (its parent is a file) and a store path that
  // is a folder: both refuse even root, who ignores permission bits.
  WriteFile(dir.path() / "plain-file", "x");
  // Creates progress.db itself as a folder, so the store's path exists but cannot be opened as a
  // file.
  fs::create_directories(dir.path() / "taken" / "progress.db");
  for (fs::path where : {dir.path() / "plain-file" / "data", dir.path() / "taken"}) {
    SCOPED_TRACE(where.string());
    std::string message;
    testing::internal::CaptureStderr();
    auto store = SettingsStore::Open(where, &message);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("cannot open"), std::string::npos) << message;
    EXPECT_NE(message.find("will not be saved"), std::string::npos) << message;
    EXPECT_NE(printed.find(message), std::string::npos);
    EXPECT_FALSE(store->Persistent());
    // The fallback store still takes and returns values for the session, although nothing reaches
    // the disk.
    store->SetInt("still", 4);
    EXPECT_EQ(store->GetInt("still"), 4);
  }
  // The folder in the way is left in place, not moved aside like a damaged file.
  EXPECT_TRUE(fs::is_directory(dir.path() / "taken" / "progress.db"));
}

TEST(SettingsStoreTrace, EveryWriteIsTracedWithKeyTypeAndValue) {
  sstest::TempDir dir;
  const fs::path tracePath = dir.path() / "trace.jsonl";
  // The trace is opened through static calls, not handed to the store, so it must be open before
  // the first write. It is closed before the file is read back, so that all lines are there.
  ASSERT_TRUE(ss::Trace::Open(tracePath.string()));
  auto store = SettingsStore::OpenInMemory();
  store->SetInt("mode_is", 2);
  store->SetFloat("Senstivity", 0.1f);
  store->SetString("PlayerName", "bad \xff byte");  // must not break the JSON line
  ss::Trace::Close();

  std::ifstream in(tracePath);
  std::vector<nlohmann::json> lines;
  // parse throws on a malformed line, so one broken by the bad byte would fail the test here.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& l : lines) EXPECT_EQ(l["event"], "settings_write");
  EXPECT_EQ(lines[0]["key"], "mode_is");
  EXPECT_EQ(lines[0]["type"], "int");
  EXPECT_EQ(lines[0]["value"], 2);
  EXPECT_EQ(lines[1]["type"], "float");
  // 0.1f widened to double is about 0.100000001, which is not equal to 0.1. The trace must
  // therefore write the short decimal form of the float.
  EXPECT_EQ(lines[1]["value"], 0.1);
  EXPECT_EQ(lines[2]["type"], "string");
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, put in place of the byte FF,
  // which can never occur in valid UTF-8.
  EXPECT_EQ(lines[2]["value"], "bad \xEF\xBF\xBD byte");
}

}  // namespace
