#pragma once
// The game actions an automation script can `call`, standing in for what the
// parts not yet playable headless would report (a kill, a hit, points):
//
//   call UpdateObjective            an objective done
//   call update_points N            N points scored
//   call ReducePlayerHealth N       the player takes N damage
//   call DontHarm                   a civilian was hurt
//   call play_voice_over_sound      an enemy died (remark after 1 s)
//
// Each fails ("cannot be done now") outside a level.
void RegisterScriptActions();
