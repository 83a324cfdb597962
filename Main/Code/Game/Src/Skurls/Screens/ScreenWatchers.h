// ScreenWatchers: the flow exceptions that divert the flow (dialog requests, a closed portal, a
// lost session, invites, the editors' text entry) and the monitors that tell a bound field its
// service changed; registered once by the screen-callback registrar. Exceptions keep a few latches
// of their own so that each event fires once.
#pragma once

#include <cstdint>

namespace ScreenWatchers
{
// The flow's dialog request (1 to 3) is asked for.
bool IsDialogRequested(uint32_t request);
// The file and the name of the flow's top active scene; "" without one.
const char* TopSceneFile();
const char* TopSceneName();
// The lost session acted on (the lobby's operation cancelled or the session left) and the
// switch cleared; false while the loading screen is on top or nothing is lost.
bool TakeSessionLost();
// Monitors 2 and 19: local player n-1's change for a context with a type and index n, else the
// lobby's change; both acknowledged. False without a lobby or outside the four local players.
bool LobbyPlayerChanged(uint32_t context);
// The turn's panel-refresh mark (the new-turn latch) and, when asked, its second one (the
// gadget's hint latch): the first set is acknowledged (the turn clears it after it was seen).
// False without turn statistics or with neither set.
bool AcknowledgeTurnRefresh(bool withGadgetHint);
// Monitor 9's team-logic half: equipment n-1 of the side changed, the mark cleared. False for
// another context, index 0, an index past the equipment table or no side.
bool TakePanelEquipmentChanged(uint32_t context, int32_t team);
// An invite that arrived with the flag's value is serviced under the top scene of that name
// ("Main Game" locks the match's input, "Main Menu" lets the menu take it); 1 when the flow is
// to divert.
uint32_t ServiceInvite(bool flagged, const char* topScene);
} // namespace ScreenWatchers
