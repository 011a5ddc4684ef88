#pragma once
// The settings store the running game uses. main() opens the real store and
// installs it; game code only ever talks to this facade. With nothing
// installed (a test, a tool) a memory store appears on first use, so game
// code never has to check.
#include <string>
#include <string_view>

#include "platform/store/settings_store.h"

namespace ss {

class Settings {
 public:
  // Not owning: the caller keeps the store alive while it is installed.
  // nullptr uninstalls (and drops any memory store made in the meantime).
  static void Install(SettingsStore* store);
  static SettingsStore& Store();

  static int GetInt(std::string_view key) { return Store().GetInt(key); }
  static int GetInt(std::string_view key, int def) { return Store().GetInt(key, def); }
  static float GetFloat(std::string_view key) { return Store().GetFloat(key); }
  static float GetFloat(std::string_view key, float def) { return Store().GetFloat(key, def); }
  static std::string GetString(std::string_view key) { return Store().GetString(key); }
  static std::string GetString(std::string_view key, std::string_view def) { return Store().GetString(key, def); }
  static void SetInt(std::string_view key, int v) { Store().SetInt(key, v); }
  static void SetFloat(std::string_view key, float v) { Store().SetFloat(key, v); }
  static void SetString(std::string_view key, std::string_view v) { Store().SetString(key, v); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void Save() { Store().Flush(); }
};

}  // namespace ss
