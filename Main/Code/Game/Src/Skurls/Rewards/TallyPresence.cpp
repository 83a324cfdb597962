/*
 * Maps the match type to a presence: type 0 sets its mode directly, types 1 to 4 go through
 * SetMissionPresence, and any other type sets only state 0; the gamer always follows last.
 */
#include "Skurls/Rewards/TallyPresence.h"

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/Presence.h"

void TallyPresence::SetMatchStarted(const HuxPlatform::Gamer& gamer)
{
    switch (MatchSpec::GetMatchType())
    {
    case 0:
        SetPresenceMode(2);
        SetPresenceState(3);
        break;
    case 1:
        SetMissionPresence();
        SetPresenceState(8);
        break;
    case 2:
        SetMissionPresence();
        SetPresenceState(7);
        break;
    case 3:
    case 4:
        SetMissionPresence();
        SetPresenceState(6);
        break;
    default:
        SetPresenceState(0);
        break;
    }
    SetPresenceGamer(gamer);
}
