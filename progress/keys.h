#pragma once
// Every key the game keeps in the settings store, with its type and the
// value it reads as when absent. Game code names keys only through here, so a
// typo is a compile error rather than a silently fresh value. The odd
// spellings are the stored names and must stay as they are.
#include <string>
#include <string_view>

namespace keys {

// --- Mode, environment, chosen levels (all 0-based) ---
inline constexpr std::string_view mode_is = "mode_is";                // int, 0: 0 mission, 1 race, 2 truck, 3 points
inline constexpr std::string_view map_is = "map_is";                  // int, 0: environment (sky box and weather)
inline constexpr std::string_view CurrentLevel = "CurrentLevel";      // int, 0: mission level; 0 tutorial, 99 last
inline constexpr std::string_view selected_multi_level_is = "selected_multi_level_is";  // int, 0: race level
inline constexpr std::string_view selected_truck_level_is = "selected_truck_level_is";  // int, 0: truck level; 99 last
inline constexpr std::string_view selected_point_level_is = "selected_point_level_is";  // int, 0: points level; 99 last

// --- Highest unlocked level per mode ---
inline constexpr std::string_view UnlockedLevels = "UnlockedLevels";                            // int, 0: mission
inline constexpr std::string_view UnlockedLevels_multi_levels = "UnlockedLevels_multi_levels";  // int, 0: race
inline constexpr std::string_view UnlockedLevels_truck = "UnlockedLevels_truck";                // int, 0: truck
inline constexpr std::string_view UnlockedLevels_point = "UnlockedLevels_point";                // int, 0: points

// --- Selection and coins ---
inline constexpr std::string_view currentPlayer = "currentPlayer";      // int, 0: pair 0 limo, 1 sports car, 2 truck
inline constexpr std::string_view player_coins = "player_coins";        // float, 0.0: coin balance
inline constexpr std::string_view currentRobotGun = "currentRobotGun";  // int, 0: robot weapon 0..3
inline constexpr std::string_view CarCurrentGun = "CarCurrentGun";      // int, 0: car gun 0..2
// Declared by the accessor class; nothing reads or writes it.
inline constexpr std::string_view overall_Progress = "overall_Progress";

// --- Ownership prefixes: prefix + number (see Numbered), int, 0; 1 = owned ---
inline constexpr std::string_view CarGun = "CarGun";            // car gun 0..2
inline constexpr std::string_view robotGun = "robotGun";        // robot weapon 0..3
inline constexpr std::string_view robotStatus = "robotStatus";  // pair 0..2

// --- Paint skins: selected skin per pair, int, 0 ---
inline constexpr std::string_view player_1_selected_skin_is = "player_1_selected_skin_is";  // pair 0: 0..2
inline constexpr std::string_view player_2_selected_skin_is = "player_2_selected_skin_is";  // pair 1: 0..2
inline constexpr std::string_view player_3_selected_skin_is = "player_3_selected_skin_is";  // pair 2: never written

// --- Skin ownership, int, 0; the vehicle shop seeds the value in brackets when absent ---
inline constexpr std::string_view player_1_selected_skin_one_is_lock_unlock =
    "player_1_selected_skin_one_is_lock_unlock";  // [1]
inline constexpr std::string_view player_1_selected_skin_two_is_lock_unlock =
    "player_1_selected_skin_two_is_lock_unlock";  // [0]
inline constexpr std::string_view player_1_selected_skin_three_is_lock_unlock =
    "player_1_selected_skin_three_is_lock_unlock";  // [0]
inline constexpr std::string_view player_2_selected_skin_one_is_lock_unlock =
    "player_2_selected_skin_one_is_lock_unlock";  // [1]
inline constexpr std::string_view player_2_selected_skin_two_is_lock_unlock =
    "player_2_selected_skin_two_is_lock_unlock";  // [0]
inline constexpr std::string_view player_3_selected_skin_one_is_lock_unlock =
    "player_3_selected_skin_one_is_lock_unlock";  // [1]
inline constexpr std::string_view player_3_selected_skin_two_is_lock_unlock =
    "player_3_selected_skin_two_is_lock_unlock";  // [0]

// --- Profile ---
inline constexpr std::string_view PlayerName = "PlayerName";    // string, "": profile name
inline constexpr std::string_view profile_pic = "profile_pic";  // int, 0: avatar index; -1 = none chosen

// --- First-run flags ---
inline constexpr std::string_view first_time = "first_time";  // int, 0: 1 once the main menu has started
// int, absent: only presence counts (a stored 0 still means offered); written as 56.
inline constexpr std::string_view firstime_cutscene = "firstime_cutscene";
inline constexpr int firstime_cutscene_value = 56;
inline constexpr std::string_view isFirstTime1 = "isFirstTime1";  // int, 0: 1 once reminders are scheduled
inline constexpr std::string_view IsFirstTime = "IsFirstTime";    // int, 0: 1 once consent was accepted

// --- Controls ---
// float, 1.0 (not 0.0): touch-look sensitivity. Read it with this default.
inline constexpr std::string_view Senstivity = "Senstivity";
inline constexpr float SenstivityDefault = 1.0f;

// --- Adverts ---
// int, 0: 1 = show no house adverts (the requests are still made and traced).
inline constexpr std::string_view house_ads_off = "house_ads_off";

// prefix followed by the plain decimal digits of n: ("CarGun", 2) -> "CarGun2".
inline std::string Numbered(std::string_view prefix, int n) {
  std::string key(prefix);
  key += std::to_string(n);
  return key;
}

}  // namespace keys
