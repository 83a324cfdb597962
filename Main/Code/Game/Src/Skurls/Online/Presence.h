// The presence reports: what the primary player is doing, as the platform shows it to others.
// The menus and the tallies set a state (and a mode or the mission for a match) and then name
// the gamer it is about; naming the gamer posts the state's online presence for that gamer.
// Only the front end's state has a presence of its own on this platform ("FrontEnd"); the
// others post nothing. Main thread only; a new run of the platform module starts at state 0.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"

// The states the game reports.
enum PresenceState : uint32_t
{
    kPresence_None = 0,
    kPresence_FrontEnd = 1,
};

void SetPresenceMode(uint32_t mode);
void SetPresenceState(uint32_t state);
void SetMissionPresence();
// Posts the current state's online presence for the gamer; nothing for a state without one.
void SetPresenceGamer(const HuxPlatform::Gamer& gamer);
uint32_t GetPresenceState();
// The online presence a state posts; null when it has none.
const char* GetPresenceName(uint32_t state);
void ResetPresence();
