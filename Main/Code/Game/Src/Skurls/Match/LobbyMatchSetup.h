// LobbyMatchSetup: builds the match description g_Ms for an offline custom match and for an
// online match that is neither ranked nor matchmaking, from the lobby's option tables: every
// rule is a lobby option whose selected choice is a position in its scheme option value map.
// The front end's match start runs it; it leaves the description complete.
#pragma once

#include "Skurls/Match/MatchSetupSteps.h"

class LobbyMatchSetup : public MatchSetupBase
{
public:
    static void Build(bool online) { Run<LobbyMatchSetup>(online); }

    static void WriteInfo(bool online);
    // Ends with WriteAlliances.
    static void WriteTeams();
    static void WriteRules();
};
