#pragma once
// `shiftstrike prefs ...`: look at and edit the stored progress from a shell.
//
//   list                              key<TAB>type<TAB>value per key, sorted
//   get KEY                           the value alone
//   set KEY int|float|string VALUE
//   delete KEY
//
// Exit codes: 0 done, 1 absent key or the store could not be written,
// 2 bad usage (unknown subcommand, wrong argument count, bad type or value).
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace ss {

// args: what follows "prefs" on the command line.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir);
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace ss
