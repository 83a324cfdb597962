// FrontEndBytes: the few process-wide bytes by which the front end's screens, the round logic,
// the platform module and the flow callbacks signal one another without holding one another.
// Each has one writer that keeps it at its menu value (the master menu) and readers elsewhere;
// ResetFrontEndBytes puts the start values back (a new game, a test).
#pragma once

#include <cstdint>

struct FrontEndBytes
{
    // Set while the results screen may be entered; the platform's "BlockEnteringResults" clears
    // it during a match.
    uint8_t resultsEntryAllowed = 0;
    // Read by the round logic as a round ends: 0 makes the match leave instead of going on.
    uint8_t roundContinue = 1;
    // Set by a leaderboard's time field while it shows a stored time.
    uint8_t leaderboardTime = 0;
    // Set while a quick match is asked for.
    uint8_t quickMatch = 0;
    // Asks the flow callbacks to allow the platform's dialogs again on their next update.
    uint8_t flowFlagRequest = 0;
};

FrontEndBytes& GetFrontEndBytes();
void ResetFrontEndBytes();
