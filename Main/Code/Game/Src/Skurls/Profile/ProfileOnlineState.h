// ProfileOnlineState: what the online profile service knows of one profile record: signed in
// there, a sign-in still on its way, the ranked mark, the rank tier, the record's kind and the
// three ranked scores. The profile record carries it; the online layer fills it once it signs
// profiles in, so until then every record reads signed out, unranked, tier 0, kind 0.
#pragma once

#include <cstdint>

struct ProfileOnlineState
{
    bool signedIn = false;
    bool signInPending = false;
    bool ranked = false;
    uint32_t tier = 0;
    uint32_t kind = 0;
    bool hasScores = false;
    uint32_t scores[3] = {0, 0, 0};

    // Signed in with nothing pending, or ranked: the record's ranked values may be shown.
    bool ShowsRanked() const { return (signedIn && !signInPending) || ranked; }
    // The three ranked scores when the service sent them; false (out untouched) otherwise.
    bool GetRankedScores(uint32_t (&out)[3]) const
    {
        if (!hasScores)
            return false;
        for (uint32_t i = 0; i < 3; ++i)
            out[i] = scores[i];
        return true;
    }
};
