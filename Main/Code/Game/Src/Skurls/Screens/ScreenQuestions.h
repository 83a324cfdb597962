// ScreenQuestions: the branch points of the UI flow, registered once by the screen-callback
// registrar. A question answers the number of the link the flow follows; kAskAgain keeps the flow
// on it for another step. The steps that act (leaving a match, the return to the title, the start
// of a loaded match) are here so that the other front-end screens run the same ones.
#pragma once

#include <cstdint>

namespace ScreenQuestions
{
constexpr uint32_t kAskAgain = 31299;

// The link of "?UIMode" (2 in designer mode); 0 for a missing or unknown mode.
uint32_t UIModeLink();
// Stores the designer's mission as "AutoLoadLevel"; a name that could leave the level folder
// ('/', '\\', ':' or "..") is logged and refused, the variable untouched. Whether it was stored.
bool StoreAutoLoadLevel(const char* mission);
// One visit of the user-input restart: while the latch is clear the user manager is restarted
// and the start press polled, kAskAgain until a start control can be read, then the latch is
// set; with the latch set 1.
uint32_t RestartUserInput(bool* latch);
// One visit of the portal step: kAskAgain until a user pressed to start and is active; then the
// unbound users let go and, when no portal exists yet, one opened for the bridge's logins with
// the user's own appended when the bridge lacks it; 1.
uint32_t OpenPortalForPressingUser();
// Leaves the match's session as its game type requires and sets the return target.
void QuitMatch();
// The first active scene of the flow's history whose file name holds the text is let go (closed,
// not to be returned to); false when none is.
bool CloseSceneOfFile(const char* fileName);
// In a local or private-lobby multiplayer match: no team has won its rounds yet.
bool MatchContinues();
// 1 the first time the mission's movie plays (marked seen, a save asked), else 0.
uint32_t PlayMovieOnce(uint32_t missionContext);
// One visit of the three-step access request (play access, or online access when online is
// set) with its kept step.
uint32_t AccessStep(uint32_t* step, bool online);
// The front end and the profile services reset for a new sign-in, each service only when it
// exists; kAskAgain while the lobby cannot leave its session yet, else 0.
uint32_t ReturnToTitle();
// 1 when the loaded match may be played, kAskAgain while ranked data is pending, 0 (after
// leaving the session) when it may not.
uint32_t MatchMayStart();
// The two-player search preferences (band Pro and a ranked start when ranked, else band Beginner
// and a quick match) sent through the lobby; 1, or 0 without a lobby.
uint32_t StartSearch(bool ranked);
} // namespace ScreenQuestions
