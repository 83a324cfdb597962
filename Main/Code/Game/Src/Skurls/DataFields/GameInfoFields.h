// The in-match HUD's and the round results' information fields: the turn clock and the hot-seat
// countdown, the round's elapsed time, the wind, a team's place, the timer panel in the colour
// of the team whose turn it is, the medal reached against a timed mission's targets, the result
// and failure titles and the theme's backdrop model. They only read the match, the front-end
// cache and the UI resources; the timer panel's texture is found once and kept.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterGameInfoFields(cIP2_CallbackInterface* callbacks);
// Forgets the kept timer-panel texture (a new set of UI resources, a test).
void ResetGameInfoFields();
