// The in-match pause menu's buttons: open the menu, resume, restart the round, surrender the
// turn's team and quit the match, each reported to the analytics service. They act only on a
// set request and show nothing; the HUD owns the menu they open and close.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterPauseMenuFields(cIP2_CallbackInterface* callbacks);
