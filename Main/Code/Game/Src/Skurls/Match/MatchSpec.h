// MatchSpec: the one match description record, which carries the match's set-up from the front
// end or the lobby into the match. The task tree, the game pause and the replays ask whether
// the match is an online one and what kind it is; a replay file carries it as datum text.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

class MatchSpec
{
public:
    // True in an online match.
    static bool IsNetworkGame();
    static void SetNetworkGame(bool on);
    // False while the description is rebuilt or after a match ended (and until a match exists).
    static bool IsAvailable();
    // 0 for local matches.
    static uint32_t GetMatchType();
    static uint32_t GetNumTeams();
    static bool IsTeamComputer(uint32_t team);
    // The description as datum text, for a replay file; empty until the record exists.
    static XString SaveToText();
    // Rebuilds the description from a datum tree inside an edit; a failure status when it
    // cannot.
    static HRESULT LoadFromDatum(const HuxScript::Datum* datum);
};
