// The game's resolvers, one pair per game type of the registry, and the lookups that the
// profile, tier and bracket data resolvers run on ids of other types.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XID.h"

namespace GameXID
{
// The id's index when it has the type and an index other than 0; else 0.
uint16_t IndexOf(const XID* id, uint16_t type);

void* Skurl(const XID* id);
void* Mission(const XID* id);
void* User(const XID* id);
void* LeaderboardEntry(const XID* id);
void* NewsArticle(const XID* id);
void* MatchmakingPlayer(const XID* id);
void* RankingTier(const XID* id);
void* RankingBracket(const XID* id);
// A "GAME_RANKING_BRACKET" id's bracket, and the bracket a tier record names.
void* BracketByIndex(const XID* id);
void* BracketOfTier(const void* tier);
void* Fort(const XID* id);
void* FortExtraType(const XID* id);

// Data resolver of "GAME_USER_PROFILE": a leaderboard entry's, a portal gamer's or a lobby
// player's profile.
void* ProfileLookup(const XID* id);
// Data resolver of "GAME_RANKING": a tier by id, by the current ranked match's rating of the
// local user or a rival, or by a leaderboard entry's rating.
void* TierLookup(const XID* id);
// Data resolver of "GAME_RANKING_BRACKET": a bracket by id, else the bracket of the tier found.
void* BracketLookup(const XID* id);

// A type registered with no object behind it; one function per type number.
template <uint16_t Number> void* Nothing(const XID*)
{
    return nullptr;
}
} // namespace GameXID
