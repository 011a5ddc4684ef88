#pragma once
// Loads "GamePlay" with the given stored progress into a fresh world and
// memory store, the way a player's launch would.
#include <functional>

#include "content/register.h"
#include "platform/store/settings.h"
#include "platform/store/settings_store.h"
#include "play/game_manager.h"
#include "play/timer.h"
#include "play/ui_manager.h"
#include "support/world_fixture.h"

namespace ss::testing {

class GamePlayTest : public WorldTest {
 protected:
  std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();

  void SetUp() override {
    Settings::Install(store.get());
    std::string error;
    ASSERT_TRUE(RegisterContent(&error)) << error;
  }
  void TearDown() override { Settings::Install(nullptr); }

  // Stores what the front end would have stored, then loads the scene and
  // runs its first frames: the load, the set-up before the first frame, and
  // the frame the introduction waits.
  void Launch(const std::function<void()>& store = {}) {
    if (store) store();
    ASSERT_TRUE(world.LoadScene("GamePlay"));
    Frames(3);
    ASSERT_TRUE(GameManager::instance);
  }
  GameManager& gm() { return *GameManager::instance; }
};

}  // namespace ss::testing
