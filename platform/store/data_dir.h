#pragma once
// Where the player's progress lives on this machine.
#include <filesystem>
#include <string>

namespace ss {

// The --data-dir value if given, else $SHIFTSTRIKE_DATA_DIR, else
// $XDG_DATA_HOME/shiftstrike, else $HOME/.local/share/shiftstrike. Empty (and,
// for XDG_DATA_HOME, relative) variables are skipped, as the XDG rules ask.
// The folder is created when missing; if that fails the path is still
// returned and opening the store there reports the problem.
std::filesystem::path ResolveDataDir(const std::string& cliOverride);

}  // namespace ss
