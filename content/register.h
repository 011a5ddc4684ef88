#pragma once
#include <string>

// Registers every scene and template of the game. False, with a message
// naming the file, line and field, when a data file is bad.
bool RegisterContent(std::string* error);

// The folder the data files are read from: SHIFTSTRIKE_ASSETS_DIR when set,
// else the source tree's assets/.
std::string AssetsDir();
