/*
 * Runs the prefs subcommands in process against a temporary data directory and checks exit code,
 * output and error text together. Each call gets only the directory, so what one command stores
 * reaches the next through the file on disk. Code 0 is success, 1 means a well-formed command
 * could not be carried out, and 2 means the command itself was wrong.
 */
#include "platform/store/prefs_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/store/settings_store.h"
#include "support/temp_dir.h"

namespace {

struct Result {
  int code;
  std::string out, err;
};

class PrefsCommandTest : public ::testing::Test {
 protected:
  Result Run(const std::vector<std::string>& args) { return RunIn(dir.path(), args); }
  // Takes the directory as an argument so that a test can also point the command at a path that
  // can't be used.
  static Result RunIn(const std::filesystem::path& where, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = ss::RunPrefsCommand(args, where, out, err);
    return {code, out.str(), err.str()};
  }
  sstest::TempDir dir;
};

TEST_F(PrefsCommandTest, SetThenListAndGetShowTypedValues) {
  EXPECT_EQ(Run({"set", "player_coins", "float", "1250.5"}).code, 0);
  EXPECT_EQ(Run({"set", "mode_is", "int", "-2147483648"}).code, 0);
  EXPECT_EQ(Run({"set", "PlayerName", "string", "Zoë \"Ace\"\tOne"}).code, 0);
  EXPECT_EQ(Run({"set", "Senstivity", "float", "0.1"}).code, 0);

  Result list = Run({"list"});
  EXPECT_EQ(list.code, 0);
  // Sorted by key with capitals before small letters, not in the order of the set calls. The tab
  // inside the name is printed as \t, which keeps each line at three tab-separated columns.
  EXPECT_EQ(list.out,
            "PlayerName\tstring\tZoë \"Ace\"\\tOne\n"
            "Senstivity\tfloat\t0.1\n"
            "mode_is\tint\t-2147483648\n"
            "player_coins\tfloat\t1250.5\n");
  EXPECT_EQ(list.err, "");

  // get prints the value as stored, unescaped.
  EXPECT_EQ(Run({"get", "PlayerName"}).out, "Zoë \"Ace\"\tOne\n");
  EXPECT_EQ(Run({"get", "mode_is"}).out, "-2147483648\n");

  // And the game sees them with their types.
  auto store = ss::SettingsStore::Open(dir.path());
  EXPECT_EQ(store->GetFloat("player_coins"), 1250.5f);
  EXPECT_EQ(store->GetInt("mode_is"), -2147483648);
  // 0.1 was listed as 0.1 and not as a longer decimal, yet it must read back as the very same
  // float.
  EXPECT_EQ(store->GetFloat("Senstivity"), 0.1f);
}

TEST_F(PrefsCommandTest, SetReplacesTypeAndDeleteRemoves) {
  Run({"set", "k", "int", "5"});
  Run({"set", "k", "string", "five"});
  // A single line: the string took the place of the int under the same key, so a key holds one
  // type at a time.
  EXPECT_EQ(Run({"list"}).out, "k\tstring\tfive\n");
  EXPECT_EQ(Run({"delete", "k"}).code, 0);
  EXPECT_EQ(Run({"list"}).out, "");
}

TEST_F(PrefsCommandTest, AbsentKeyIsExitOne) {
  for (const char* cmd : {"get", "delete"}) {
    Result r = Run({cmd, "nope"});
    EXPECT_EQ(r.code, 1) << cmd;
    // Output stays empty, so a caller that captures it can't take the message for a value.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("no key 'nope'"), std::string::npos) << r.err;
  }
}

TEST_F(PrefsCommandTest, BadUsageIsExitTwoWithOneLineAndChangesNothing) {
  // Wrong argument counts, an unknown type, and numbers that are not fully and exactly valid.
  // 2147483648 and -2147483649 lie one past each end of a 32-bit int, and 1e39 is above the
  // largest float, about 3.4e38.
  const std::vector<std::vector<std::string>> cases = {
      {"get"},
      {"get", "a", "b"},
      {"list", "extra"},
      {"delete"},
      {"set", "x", "int"},
      {"set", "x", "int", "1", "2"},
      {"set", "x", "bool", "1"},
      {"set", "x", "int", "12abc"},
      {"set", "x", "int", ""},
      {"set", "x", "int", " 1"},
      {"set", "x", "int", "1.5"},
      {"set", "x", "int", "2147483648"},
      {"set", "x", "int", "-2147483649"},
      {"set", "x", "float", "nan"},
      {"set", "x", "float", "inf"},
      {"set", "x", "float", "1e39"},
      {"set", "x", "float", "1.5f"},
      {"set", "x", "float", ""},
  };
  for (const auto& args : cases) {
    std::string shown;
    // Brackets make empty and space-led arguments visible in a failure message, for example
    // [set][x][int][].
    for (const auto& a : args) shown += "[" + a + "]";
    Result r = Run(args);
    EXPECT_EQ(r.code, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_TRUE(r.err.starts_with("prefs: ")) << shown << " -> " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << " -> " << r.err;
  }
  // Not even an empty database may appear, so the arguments have to be checked before the store is
  // created.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "progress.db"));
}

TEST_F(PrefsCommandTest, UnknownSubcommandPrintsUsage) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"frob"}}) {
    Result r = Run(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage: shiftstrike prefs"), std::string::npos) << r.err;
  }
}

TEST_F(PrefsCommandTest, WriteThatCannotReachTheFileFails) {
  // A regular file stands where a parent directory is needed, so the data directory can't be
  // created whatever the user's permissions are. The usage is correct, so the code is 1 and not 2.
  std::ofstream(dir.path() / "file") << "x";
  Result r = RunIn(dir.path() / "file" / "data", {"set", "k", "int", "1"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
}

}  // namespace
