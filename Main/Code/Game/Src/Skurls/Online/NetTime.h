// NetTime: the online time service's hold on the game's time. Two reasons hold it (0 the peers'
// time synchronisation, 1 the loading screen while it fades to the level); while either is set
// the game's time scale is 0. The hold stops the game by pausing it, never by slowing the
// application: the application runs on at full speed, so the screens that wait out the hold
// (the loading screen's fade) still move. The game pauses as the hold begins, and the stall
// display opens a stall; as the hold ends the game resumes and the stall closes.
#pragma once

#include <cstdint>

namespace NetTime
{
constexpr uint32_t kHoldReasons = 2;

// Reasons past the second are ignored.
void SetHoldReason(uint32_t reason, bool set);
bool IsHoldReasonSet(uint32_t reason);
bool IsHeld();
// 0 while held, 1 otherwise.
float GetTimeScale();
// Both reasons clear, the time scale 1 and the stall display back to its start, without touching
// the pause or the application (a process's start).
void ResetHoldReasons();
} // namespace NetTime
