/*
 * Checks that PlayerPrefsManager reads and writes progress through the installed Settings under
 * exact keys and types. The fixture gives each test its own in-memory store. The tests act through
 * the manager and then look into the store directly, because a setter and getter that shared a
 * wrong key would still agree with each other. The ownership tests run once for each of car guns,
 * robot guns and robots. The key tests at the end need no store.
 */
#include "progress/player_prefs_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/store/settings.h"
#include "progress/keys.h"

namespace {

using ss::Settings;

class PlayerPrefsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings::Install(store.get()); }
  // Runs before the store member is destroyed, so Settings is not left pointing at it.
  void TearDown() override { Settings::Install(nullptr); }
  std::unique_ptr<ss::SettingsStore> store = ss::SettingsStore::OpenInMemory();
};

TEST_F(PlayerPrefsManagerTest, FreshInstallReadsAsNothingOwnedAndEverythingZero) {
  EXPECT_EQ(PlayerPrefsManager::GetPlayerCoins(), 0.0f);
  EXPECT_EQ(PlayerPrefsManager::GetCurrentLevel(), 0);
  EXPECT_EQ(PlayerPrefsManager::GetCurrentPlayer(), 0);
  EXPECT_EQ(PlayerPrefsManager::GetCarCurrentGun(), 0);
  EXPECT_EQ(PlayerPrefsManager::GetRobotGun(), 0);
  EXPECT_FALSE(PlayerPrefsManager::GetCarGunStatus(0));
  EXPECT_FALSE(PlayerPrefsManager::GetRobotGunStatus(0));
  EXPECT_FALSE(PlayerPrefsManager::GetRobotStatus(0));
  // Reading never creates a key.
  EXPECT_TRUE(store->List().empty());
}

TEST_F(PlayerPrefsManagerTest, IntegerSettersWriteTheirKey) {
  struct Case {
    std::string_view key;
    std::function<void(int)> set;
    std::function<int()> get;
  };
  const std::vector<Case> cases = {
      {"CurrentLevel", PlayerPrefsManager::SetCurrentLevel, PlayerPrefsManager::GetCurrentLevel},
      {"currentPlayer", PlayerPrefsManager::SetCurrentPlayer, PlayerPrefsManager::GetCurrentPlayer},
      {"CarCurrentGun", PlayerPrefsManager::SetCarCurrentGun, PlayerPrefsManager::GetCarCurrentGun},
      {"currentRobotGun", PlayerPrefsManager::SetRobotGun, PlayerPrefsManager::GetRobotGun},
  };
  // Each key gets a different value, 2 to 5, so a setter that wrote to another setter's key would
  // be noticed. The default of -100 can't be mistaken for a stored value.
  int value = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    c.set(value);
    EXPECT_EQ(store->GetInt(c.key, -100), value);
    EXPECT_EQ(c.get(), value);
    ++value;
  }
  // One entry for each setter, so no setter wrote an additional key.
  EXPECT_EQ(store->List().size(), cases.size());
}

TEST_F(PlayerPrefsManagerTest, CoinsAreAFloatUnderPlayerCoins) {
  PlayerPrefsManager::SetPlayerCoins(1250.5f);
  EXPECT_EQ(store->GetFloat("player_coins"), 1250.5f);
  // Getting the default back shows that a read with the wrong type is treated as absent and is not
  // converted to 1250.
  EXPECT_EQ(store->GetInt("player_coins", -1), -1);  // not an int
  EXPECT_EQ(PlayerPrefsManager::GetPlayerCoins(), 1250.5f);
}

// One kind of ownership for the parameterised tests. Plain function pointers are enough because
// the manager's methods are static.
struct Ownership {
  const char* name;
  std::string_view prefix;
  void (*set)(int, bool);
  bool (*get)(int);
};

class OwnershipTest : public PlayerPrefsManagerTest, public ::testing::WithParamInterface<Ownership> {};

TEST_P(OwnershipTest, OnlyAStoredOneCountsAsOwned) {
  const Ownership& o = GetParam();
  // Only 1 counts. 2 and -1 rule out a test for nonzero, and 11 rules out a match on the first
  // digit.
  for (int stored : {1, 0, 2, -1, 11}) {
    store->SetInt(keys::Numbered(o.prefix, 2), stored);
    EXPECT_EQ(o.get(2), stored == 1) << "stored " << stored;
  }
  store->SetFloat(keys::Numbered(o.prefix, 2), 1.0f);  // a float 1 is not the int 1
  EXPECT_FALSE(o.get(2));
}

TEST_P(OwnershipTest, GrantingStoresOneUnderThePlainNumberAndFalseNeverRevokes) {
  const Ownership& o = GetParam();
  // Storing false writes nothing at all, so an item never granted has no key, and a later false
  // leaves the stored 1 alone.
  o.set(2, false);
  EXPECT_FALSE(store->HasKey(keys::Numbered(o.prefix, 2))) << "false must not write";
  o.set(2, true);
  // Builds the key by hand instead of through keys::Numbered, so a change in that helper can't
  // pass unnoticed.
  EXPECT_EQ(store->GetInt(std::string(o.prefix) + "2", -1), 1);
  EXPECT_TRUE(o.get(2));
  o.set(2, false);
  EXPECT_TRUE(o.get(2)) << "ownership was revoked";
  // Nothing but prefix + "2" was touched.
  ASSERT_EQ(store->List().size(), 1u);
  EXPECT_FALSE(o.get(0));
  // 12 and 20 share the digit 2 with the granted item, so this fails if keys are matched by part
  // of the number.
  EXPECT_FALSE(o.get(12));
  EXPECT_FALSE(o.get(20));
}

// The prefixes differ in their capitals, CarGun but robotGun, and must be kept exactly as stored.
// The name function replaces the default numeric suffixes with readable ones in the test output.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OwnershipTest,
    ::testing::Values(
        Ownership{"CarGun", "CarGun", PlayerPrefsManager::SetCarGunStatus, PlayerPrefsManager::GetCarGunStatus},
        Ownership{"RobotGun", "robotGun", PlayerPrefsManager::SetRobotGunStatus, PlayerPrefsManager::GetRobotGunStatus},
        Ownership{"Robot", "robotStatus", PlayerPrefsManager::SetRobotStatus, PlayerPrefsManager::GetRobotStatus}),
    [](const auto& info) { return std::string(info.param.name); });

// Spells the keys out as literals. Changing a constant would make progress already saved under the
// old key read as absent.
TEST(PlayerPrefsManagerKeys, ConstantsNameTheStoredKeys) {
  EXPECT_EQ(PlayerPrefsManager::activeLevel, "CurrentLevel");
  EXPECT_EQ(PlayerPrefsManager::activePlayer, "currentPlayer");
  EXPECT_EQ(PlayerPrefsManager::overallProgress, "overall_Progress");
  EXPECT_EQ(PlayerPrefsManager::playerCoins, "player_coins");
  EXPECT_EQ(PlayerPrefsManager::currentGun, "CarCurrentGun");
  EXPECT_EQ(PlayerPrefsManager::currentRobotGun, "currentRobotGun");
  EXPECT_EQ(PlayerPrefsManager::carGunCurrentStatus, "CarGun");
  EXPECT_EQ(PlayerPrefsManager::RobotGunCurrentStatus, "robotGun");
  EXPECT_EQ(PlayerPrefsManager::RobotCurrentStatus, "robotStatus");
}

// No padding and no separator: 10 gives "CarGun10", and a negative number simply keeps its minus
// sign.
TEST(PlayerPrefsManagerKeys, NumberedAppendsPlainDecimalDigits) {
  struct Case {
    std::string_view prefix;
    int n;
    const char* key;
  } cases[] = {
      {keys::CarGun, 0, "CarGun0"},         {keys::robotGun, 3, "robotGun3"},
      {keys::robotStatus, 2, "robotStatus2"}, {keys::CarGun, 10, "CarGun10"},
      {keys::robotGun, -1, "robotGun-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(keys::Numbered(c.prefix, c.n), c.key);
}

}  // namespace
