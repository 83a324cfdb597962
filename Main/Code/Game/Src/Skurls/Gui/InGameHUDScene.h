// InGameHUDScene: what the in-game HUD scene tells the match about itself: the weapon panel it
// shows (if any), whether its "MNU_Pause" menu item is up and its own state. The scene's
// callbacks write these as it opens, changes and closes; the touch controls read them to keep
// the on-screen buttons quiet while a menu or the panel has the player. Main thread.
#pragma once

#include <cstdint>

class cIP2_2DWeaponPanel;

namespace InGameHUDScene
{
// The scene's state while it shows its full-screen overlay.
constexpr int32_t kState_Overlay = 7;

// The panel the scene shows; null when it has none (the caller keeps it alive while set).
void SetWeaponPanel(cIP2_2DWeaponPanel* panel);
// No panel, or one closed or closing.
bool IsWeaponPanelClosed();
// Whether the panel's open button was clicked since the last call (the request is taken).
bool TakeWeaponPanelOpenRequest();

// The "MNU_Pause" item: whether it exists, is active and is visible.
void SetPauseMenuItem(bool present, bool active, bool visible);
// The item is present and both active and visible.
bool IsPauseMenuUp();

void SetState(int32_t state);
int32_t GetState();
bool IsInOverlayState();

// Back to no scene: no panel, no pause item, state 0 (the end of a match, a test).
void Reset();
} // namespace InGameHUDScene
