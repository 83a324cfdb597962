// Game pause and match-exit requests: the one nested pause of the whole game and the two exit
// requests that the in-game HUD polls. The menu, the mission scripts, the online time
// synchronisation and the instant-replay driver each pause and unpause on their own; the game
// runs again when the last of them unpauses. Pausing freezes the root's children (the root, the
// game flow, keeps running) and lets the camera proxy or the level background go on.
#pragma once

#include <cstdint>

class TaskObject;

namespace Game
{
// Pause mode 1: the normal pause (the camera proxy runs). Mode 0: the online time
// synchronisation's pause (the level background runs, every task keeps being drawn).
constexpr int32_t kPauseMode_Sync = 0;
constexpr int32_t kPauseMode_Normal = 1;

void SetPaused(bool on);
bool IsPaused();
// Nested: only the first pause freezes the game.
void Pause();
// Only the unpause that brings the count to 0 resumes it; the count never goes below 0.
void Unpause();
int32_t GetPauseCount();
// Takes effect at the next first pause.
void SetPauseMode(int32_t mode);
int32_t GetPauseMode();

// The camera proxy task under the root while a round runs, paused while the game runs.
void CreateCameraProxy();
void DestroyCameraProxy();
TaskObject* GetCameraProxy();

void ResetMatchRequests();
// Only while a match is on: a sign-out exit in place of any match exit.
void RequestSignOutExit();
void RequestMatchExit();
bool IsSignOutExitRequested();
bool IsMatchExitRequested();
void ClearExitRequests();

// Two fixed answers the pad interaction manager and the sound base read: a counter that nothing
// raises is active (false), and the factor 2.0.
bool IsCountActive();
float GetFactor();

// Back to the state at start: count 0, mode 1, no proxy, no requests.
void ResetPauseState();
} // namespace Game
