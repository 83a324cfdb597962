// LoadingScreen: the screen the player sees while the game boots, which fires the UI callback
// "LoadingDone" once it has had its time, so that the game loads its boot bundles behind it.
// The game gives it two hooks: whether the game waits for it, and the callback. The UI's render
// runs it every render frame. A game screen that releases the boot itself (the legal screen)
// takes the hooks off while it stands; otherwise the scene on show says when it is done: the callback fires in the first render frame in which the game waits
// and the flow's current scene has raised its signal "LoadingDone" (its timeline posts it), which
// that frame takes. With no flow scene on show there is nothing to wait for, and it fires at once;
// so it does once the scene on show is loaded and none of its items' timelines has a step that
// posts the signal (a flow that starts elsewhere than the legal screen would otherwise never boot).
// A test may hold it back.
#pragma once

namespace LoadingScreen
{
typedef bool (*WaitingHook)();
typedef void (*DoneCallback)();

// The scene signal that ends the screen.
constexpr const char* kDoneSignal = "LoadingDone";

// Null for either takes it off.
void SetHooks(WaitingHook waiting, DoneCallback done);
// One render frame of the screen.
void Render();
// While held back the screen fires nothing.
void SetHeldBack(bool held);
} // namespace LoadingScreen
