// HudTransition: the in-game HUD's fades. The instant-replay driver covers the screen with a
// fade-out while it swaps the game's state and uncovers it with a fade-in.
#pragma once

namespace HudTransition
{
void BeginFadeOut();
void BeginFadeIn();
// True while a fade runs; there is no HUD to fade yet.
bool IsRunning();
} // namespace HudTransition
