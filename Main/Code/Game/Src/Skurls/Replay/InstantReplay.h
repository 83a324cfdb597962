// InstantReplay: the driver that turns a decision to replay the last turn into what the player
// sees: the live game is frozen and saved, the screen fades out, the turn's recorded snapshot
// is restored under cover, the screen fades in and the turn plays again from the recorded
// input until it ends or the player skips it; then the live game is restored exactly as it
// was and goes on. A chain of steps, one current at a time; TaskMan runs it once per logic
// frame after the update walk, so the saves and restores it queues run at the end of the same
// frame. The turn logic starts it.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

namespace InstantReplay
{
// Wall-clock seconds the driver waits after the fade-in.
constexpr float kFadeHold = 0.5f;
// Logic frames the restored state is given to settle.
constexpr uint32_t kSettleFrames = 2;

// Replays the turn of player: a pause level taken, the live state saved first.
void Start(uint32_t player);
// Runs the current step, if any; true when the driver holds no level of the game pause.
bool Tick();
// The replayed turn's activity has finished (the turn logic calls it each frame of its replay
// state).
void RequestEnd();
bool IsRunning();
// The finishing steps do not wait for the HUD's fades.
void SetNoWait();
// Whether the driver holds a level of the game pause.
bool HoldsPause();
// What the restore of the live game answered in the last replay (S_OK before any); a failure
// is also logged, as the game then goes on from the replayed turn.
HRESULT GetRestoreResult();
// Back to idle at once (what the last step does).
void Stop();
// The wall clock the driver waits on; null restores the engine's.
void SetClock(float (*clock)());
} // namespace InstantReplay
