// RankedMatchSetup: builds the match description g_Ms for ranked and matchmaking games from the
// lobby's match scheme, with the world of the random-landscape rules. The front end's match
// start runs it (always online); it leaves the description complete.
#pragma once

#include "Skurls/Match/MatchSetupSteps.h"

class RankedMatchSetup : public MatchSetupBase
{
public:
    static void Build(bool online) { Run<RankedMatchSetup>(online); }

    static void WriteInfo(bool online);
    // Ends with WriteAlliances.
    static void WriteTeams();
    static void WriteRules();
};
