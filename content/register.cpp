/*
 * Registers the scenes, then loads the level tables and passes on their result and error text.
 */
#include "content/register.h"

#include <cstdlib>

#include "content/frontend/placeholder_scenes.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/gameplay/level_tables.h"
#include "content/look/showroom.h"

std::string AssetsDir() {
  const char* env = std::getenv("SHIFTSTRIKE_ASSETS_DIR");
  // An empty variable counts as unset, so the built-in path is used.
  return env && *env ? env : SS_ASSETS_DIR;
}

bool RegisterContent(std::string* error) {
  RegisterGamePlayScene();  // templates first: the tables name them
  RegisterShowroom();
  RegisterPlaceholderScenes();
  return LoadLevelTables(AssetsDir(), error);
}
