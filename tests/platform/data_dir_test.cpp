/*
 * Runs the data folder lookup through a table of command line and environment settings and checks
 * which source wins and that the folder exists afterwards. All paths lie in a temporary folder,
 * and the process's real variables are saved first and put back at the end.
 */
#include "platform/store/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "support/temp_dir.h"

namespace {

// No value removes the variable, while an empty string leaves it set but empty. The table needs
// both, as the lookup has to pass over either.
void SetOrUnset(const char* name, const std::optional<std::string>& value) {
  if (value) setenv(name, value->c_str(), 1);
  else unsetenv(name);
}

TEST(DataDir, FirstUsableSourceWinsAndTheFolderIsCreated) {
  sstest::TempDir tmp;
  const std::string root = tmp.path().string();
  struct Case {
    const char* name;
    std::string cli;
    std::optional<std::string> env, xdg, home;
    std::string expected;
  };
  // Each row takes away the winner of an earlier one. The command line and our own variable name
  // the folder itself; the XDG and home sources get a subfolder appended.
  const Case cases[] = {
      {"command line first", root + "/cli", root + "/env", root + "/xdg", root + "/home", root + "/cli"},
      {"then our variable", "", root + "/env", root + "/xdg", root + "/home", root + "/env"},
      {"empty variable skipped", "", "", root + "/xdg", root + "/home", root + "/xdg/shiftstrike"},
      {"then XDG data home", "", std::nullopt, root + "/xdg", root + "/home", root + "/xdg/shiftstrike"},
      {"relative XDG ignored", "", std::nullopt, "relative/xdg", root + "/home",
       root + "/home/.local/share/shiftstrike"},
      {"then home", "", std::nullopt, std::nullopt, root + "/home", root + "/home/.local/share/shiftstrike"},
  };
  const char* saved[] = {getenv("SHIFTSTRIKE_DATA_DIR"), getenv("XDG_DATA_HOME"), getenv("HOME")};
  // Copied into strings at once, because the pointers from getenv may become invalid when setenv
  // changes the environment.
  const std::optional<std::string> restore[] = {
      saved[0] ? std::optional<std::string>(saved[0]) : std::nullopt,
      saved[1] ? std::optional<std::string>(saved[1]) : std::nullopt,
      saved[2] ? std::optional<std::string>(saved[2]) : std::nullopt};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three are set for every row, so nothing from the real environment or the row before can
    // decide the result.
    SetOrUnset("SHIFTSTRIKE_DATA_DIR", c.env);
    SetOrUnset("XDG_DATA_HOME", c.xdg);
    SetOrUnset("HOME", c.home);
    std::filesystem::path got = ss::ResolveDataDir(c.cli);
    EXPECT_EQ(got, std::filesystem::path(c.expected));
    // Several rows lead to the same folder, so this covers one that already exists as well as one
    // just created.
    EXPECT_TRUE(std::filesystem::is_directory(got));
  }
  SetOrUnset("SHIFTSTRIKE_DATA_DIR", restore[0]);
  SetOrUnset("XDG_DATA_HOME", restore[1]);
  SetOrUnset("HOME", restore[2]);
}

}  // namespace
