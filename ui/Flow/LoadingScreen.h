// LoadingScreen: the screen the player sees while the game boots, which fires the UI callback
// "LoadingDone" once it has had its time, so that the game loads its boot bundles behind it.
// The game gives it two hooks: whether the game waits for it, and the callback. The UI's render
// runs it every render frame. Until the UI flows show the real screen, this one stands in: it
// fires the callback in the first render frame in which the game waits for it, unless a test
// holds it back.
#pragma once

namespace LoadingScreen
{
typedef bool (*WaitingHook)();
typedef void (*DoneCallback)();

// Null for either takes it off.
void SetHooks(WaitingHook waiting, DoneCallback done);
// One render frame of the screen.
void Render();
// While held back the screen fires nothing.
void SetHeldBack(bool held);
} // namespace LoadingScreen
