/*
 * Remembers one presence state and posts its name when a gamer is given, so the state has to be
 * set before SetPresenceGamer is called.
 */
#include "Skurls/Online/Presence.h"

namespace
{
uint32_t s_state = kPresence_None;
} // namespace

void SetPresenceMode(uint32_t) {}

void SetPresenceState(uint32_t state)
{
    s_state = state;
}

void SetMissionPresence() {}

void SetPresenceGamer(const HuxPlatform::Gamer& gamer)
{
    gamer.SetOnlinePresence(GetPresenceName(s_state));
}

uint32_t GetPresenceState()
{
    return s_state;
}

const char* GetPresenceName(uint32_t state)
{
    return state == kPresence_FrontEnd ? "FrontEnd" : nullptr;
}

void ResetPresence()
{
    s_state = kPresence_None;
}
