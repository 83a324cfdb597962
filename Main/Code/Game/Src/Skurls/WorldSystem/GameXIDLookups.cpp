// The data resolvers that take ids of other types: the profile, tier and bracket lookups.
#include <vector>

#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/WorldSystem/GameXIDResolverFunctions.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace GameXID
{
namespace
{
// A type number of 0 matches nothing, not even an id whose own type is 0.
bool IsOfType(const XID* id, uint16_t type)
{
    return id != nullptr && type != 0 && id->GetType() == type;
}

// The portal's gamer at position index - 1 when it lies inside the list and is signed in.
bool PortalGamer(uint16_t index, HuxPlatform::Gamer* out)
{
    // Works on its own copy, so the size test and the access see the same list. Index 1 is the
    // first gamer; out is written only on success.
    const std::vector<HuxPlatform::Gamer> gamers = Platform::GetPortal().GetGamers();
    if (index == 0 || index > gamers.size() || !gamers[index - 1u].IsValid())
        return false;
    *out = gamers[index - 1u];
    return true;
}

bool PrimaryUserIsOnThePortal()
{
    const HuxPlatform::Gamer primary = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
    for (const HuxPlatform::Gamer& gamer : Platform::GetPortal().GetGamers())
        if (gamer == primary)
            return true;
    return false;
}

bool RivalIsInTheMatch(uint16_t index)
{
    const std::vector<HuxPlatform::Rival> rivals = Platform::GetConfab().GetRivals();
    // The tests run in this order so that index 0 or one past the end never reaches the access.
    return index != 0 && index <= rivals.size() && rivals[index - 1u].IsValid();
}

// The tier of a rating, resolved as its id.
void* TierForRating(const RankInfoMan& ranks, uint32_t rating)
{
    const XID tier = ranks.GetTierIdForRating(rating);
    return RankingTier(&tier);
}
} // namespace

// Finds the profile through whichever kind of id it is given; another type gives null.
void* ProfileLookup(const XID* id)
{
    ProfileMan* profiles = ProfileMan::GetInstance();
    // Index 0 is refused here for all the types, since each branch below subtracts 1.
    if (profiles == nullptr || id == nullptr || id->GetIndex() == 0)
        return nullptr;
    const uint16_t index = id->GetIndex();
    if (IsOfType(id, g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY))
    {
        const NetLeaderboards::Entry* entry = NetLeaderboards::GetInstance()->GetEntry(index - 1u);
        return entry != nullptr ? profiles->GetProfileForPlayer(entry->gamerCode) : nullptr;
    }
    if (IsOfType(id, g_XIDTypeNumbers.GAME_USER))
    {
        HuxPlatform::Gamer gamer;
        return PortalGamer(index, &gamer) ? profiles->GetProfileForGamer(gamer.GetGamerCode(), 0) : nullptr;
    }
    if (IsOfType(id, g_XIDTypeNumbers.GAME_GAMER_ID))
    {
        const NetSetup* lobby = NetSetup::GetInstance();
        const HuxPlatform::Gamer* gamer =
            lobby != nullptr ? lobby->GetPlayerGamer(static_cast<int32_t>(index) - 1) : nullptr;
        return gamer != nullptr ? profiles->GetProfileForGamer(gamer->GetGamerCode(), 0) : nullptr;
    }
    return nullptr;
}

// A ranking id resolves directly. The other types first lead to a rating, from the last ranked
// result or the leaderboard, and the rating gives the tier.
void* TierLookup(const XID* id)
{
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    if (ranks == nullptr || id == nullptr)
        return nullptr;
    if (IsOfType(id, g_XIDTypeNumbers.GAME_RANKING))
        return RankingTier(id);
    const bool user = IsOfType(id, g_XIDTypeNumbers.GAME_USER);
    if (user || IsOfType(id, g_XIDTypeNumbers.GAME_RIVAL))
    {
        const RankedMatchResult& record = RankedMatchResult::Obtain();
        // For a user the index plays no part: what counts is whether the primary user is on the
        // portal. For a rival the index must name a valid entry of the match.
        const bool own = user ? PrimaryUserIsOnThePortal() : RivalIsInTheMatch(id->GetIndex());
        if (own)
            return TierForRating(*ranks, record.GetOwnRating());
        // The record's third rating, at index 2, is used only when the record says it has one.
        return record.HasThirdValue() ? TierForRating(*ranks, record.GetRating(2)) : nullptr;
    }
    if (IsOfType(id, g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY))
    {
        // Index 0 is tested in this branch because, unlike ProfileLookup, this function does not
        // refuse it at the start.
        const uint16_t index = id->GetIndex();
        const NetLeaderboards::Entry* entry =
            index != 0 ? NetLeaderboards::GetInstance()->GetEntry(index - 1u) : nullptr;
        return entry != nullptr ? TierForRating(*ranks, entry->rating) : nullptr;
    }
    return nullptr;
}

void* BracketLookup(const XID* id)
{
    if (IsOfType(id, g_XIDTypeNumbers.GAME_RANKING_BRACKET))
        return BracketByIndex(id);
    // An id that is not a bracket goes through its tier, so users, rivals and leaderboard entries
    // work here too. An unresolved id hands a null tier on.
    return BracketOfTier(TierLookup(id));
}
} // namespace GameXID
