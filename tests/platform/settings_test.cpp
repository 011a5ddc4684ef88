/*
 * Exercises the static Settings calls against two backings: the memory store that appears when
 * none is installed, and a store opened on a temporary directory. The second test writes through
 * Settings, saves, then opens the directory again and reads the values back from the new store
 * directly.
 */
#include "platform/store/settings.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using ss::Settings;

TEST(Settings, WithNothingInstalledAMemoryStoreAppears) {
  Settings::Install(nullptr);
  EXPECT_EQ(Settings::GetInt("mode_is"), 0);
  Settings::SetInt("mode_is", 2);
  EXPECT_EQ(Settings::GetInt("mode_is"), 2);
  EXPECT_FALSE(Settings::Store().Persistent());
  Settings::Save();  // harmless on memory

  // Uninstalling drops it: the next user starts clean.
  Settings::Install(nullptr);
  EXPECT_FALSE(Settings::HasKey("mode_is"));
}

TEST(Settings, CallsGoToTheInstalledStore) {
  sstest::TempDir dir;
  auto store = ss::SettingsStore::Open(dir.path());
  Settings::Install(store.get());
  EXPECT_EQ(&Settings::Store(), store.get());
  Settings::SetInt("i", 1);
  Settings::SetFloat("f", 0.5f);
  Settings::SetString("s", "text");
  EXPECT_EQ(Settings::GetFloat("absent", 1.0f), 1.0f);
  EXPECT_EQ(Settings::GetString("absent", "Player"), "Player");
  Settings::DeleteKey("i");
  Settings::Save();
  // Detached first, as Settings was handed a bare pointer to the store replaced below.
  Settings::Install(nullptr);

  store = ss::SettingsStore::Open(dir.path());
  EXPECT_FALSE(store->HasKey("i"));
  EXPECT_EQ(store->GetFloat("f"), 0.5f);
  EXPECT_EQ(store->GetString("s"), "text");
}

}  // namespace
