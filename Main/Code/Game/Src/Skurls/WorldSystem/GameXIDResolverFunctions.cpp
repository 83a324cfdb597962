/*
 * Turns an id into a raw pointer to the game object it names, or null. The lookups pass the id
 * through IndexOf, which yields 0 for a wrong type, then turn the index into an element of a
 * manager's list. The lists differ in numbering: some count from 1, so that index 1 is element 0,
 * while others use the index directly and leave slot 0 out of reach. Nothing is cached here, so
 * the same id can resolve differently on a later call.
 */
#include "Skurls/WorldSystem/GameXIDResolverFunctions.h"

#include <vector>

#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/NewsMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Catalogue/FortsMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace GameXID
{
namespace
{
// Position index - 1 of a list, the lists' numbering from 1; null past the end.
template <class T> void* Position(const std::vector<T>& list, uint16_t index)
{
    // With 3 elements, indices 1 to 3 give elements 0 to 2. Index 0 is refused first, since 0 - 1u
    // would wrap to a huge position.
    return index != 0 && index <= list.size() ? const_cast<T*>(&list[index - 1u]) : nullptr;
}

// Entry index of a table addressed by the index itself; null past the end.
template <class T> void* Entry(const std::vector<T>& table, uint16_t index)
{
    return index != 0 && index < table.size() ? const_cast<T*>(&table[index]) : nullptr;
}
} // namespace

uint16_t IndexOf(const XID* id, uint16_t type)
{
    // Type 0 matches nothing, not even an id whose own type is 0, so a type number left at 0
    // cannot make blank ids resolve.
    if (id == nullptr || type == 0 || id->GetType() != type)
        return 0;
    return id->GetIndex();
}

void* Skurl(const XID* id)
{
    const uint16_t index = IndexOf(id, g_XIDTypeNumbers.GAME_SKURL);
    SkurlMan* skurls = SkurlMan::GetInstance();
    // The index addresses the slot directly, unlike in Mission: with a count of 10, indices 1 to 9
    // resolve and 10 does not.
    if (index == 0 || skurls == nullptr || index >= skurls->GetCount())
        return nullptr;
    return skurls->GetSkurl(index, -1);
}

void* Mission(const XID* id)
{
    const uint16_t index = IndexOf(id, g_XIDTypeNumbers.GAME_MISSION);
    const RGCampaign* missions = ResourceGroupMan::GetCampaigns();
    if (index == 0 || missions == nullptr || index > missions->GetCount())
        return nullptr;
    return const_cast<CampaignStruct*>(&missions->GetRecord(index - 1u));
}

void* User(const XID* id)
{
    const uint16_t index = IndexOf(id, g_XIDTypeNumbers.GAME_USER);
    if (index == 0)
        return nullptr;
    // The vector is local and dies on return, so the pointer comes from the Gamer's Get() and not
    // from the address of an element, which is what Position would give.
    const std::vector<HuxPlatform::Gamer> gamers = Platform::GetPortal().GetGamers();
    return index <= gamers.size() ? gamers[index - 1u].Get() : nullptr;
}

void* LeaderboardEntry(const XID* id)
{
    const uint16_t index = IndexOf(id, g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY);
    return index != 0 ? Position(NetLeaderboards::GetInstance()->GetEntries(), index) : nullptr;
}

void* NewsArticle(const XID* id)
{
    const uint16_t index = IndexOf(id, g_XIDTypeNumbers.GAME_NEWS_ARTICLE);
    const NewsMan* news = NewsMan::GetInstance();
    return index != 0 && news != nullptr ? Position(news->GetArticles(), index) : nullptr;
}

void* MatchmakingPlayer(const XID* id)
{
    const uint16_t index = IndexOf(id, g_XIDTypeNumbers.GAME_MATCHMAKING_PLAYER);
    const NetSetup* lobby = NetSetup::GetInstance();
    if (index == 0 || lobby == nullptr)
        return nullptr;
    return const_cast<MatchmakingStatus::Slot*>(lobby->GetLobbyMembers().GetSlot(index - 1u));
}

void* RankingTier(const XID* id)
{
    const uint16_t index = IndexOf(id, g_XIDTypeNumbers.GAME_RANKING);
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    return index != 0 && ranks != nullptr ? Entry(ranks->GetTiers(), index) : nullptr;
}

void* BracketOfTier(const void* tier)
{
    // A tier names its bracket by a bracket id only: one naming a tier finds nothing.
    return tier != nullptr ? BracketByIndex(&static_cast<const RankInfoMan::Tier*>(tier)->bracket) : nullptr;
}

void* BracketByIndex(const XID* id)
{
    const uint16_t index = IndexOf(id, g_XIDTypeNumbers.GAME_RANKING_BRACKET);
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    return index != 0 && ranks != nullptr ? Entry(ranks->GetBrackets(), index) : nullptr;
}

void* RankingBracket(const XID* id)
{
    // A tier id gives the bracket its tier names, or null if that bracket is not found, with no
    // second try. A bracket id fails the type check in RankingTier and goes on to BracketByIndex.
    if (void* tier = RankingTier(id))
        return BracketOfTier(tier);
    return BracketByIndex(id);
}

void* Fort(const XID* id)
{
    const uint16_t index = IndexOf(id, g_XIDTypeNumbers.GAME_FORT_DATA);
    const FortsMan* forts = FortsMan::GetInstance();
    if (index == 0 || forts == nullptr)
        return nullptr;
    return const_cast<FortData*>(forts->GetFortByXid(XID(g_XIDTypeNumbers.GAME_FORT_DATA, index)));
}

void* FortExtraType(const XID* id)
{
    const uint16_t index = IndexOf(id, g_XIDTypeNumbers.GAME_FORT_EXTRA_TYPE);
    const FortsMan* forts = FortsMan::GetInstance();
    if (index == 0 || forts == nullptr)
        return nullptr;
    return const_cast<FortsMan::ExtraType*>(forts->GetFortExtraByXid(XID(g_XIDTypeNumbers.GAME_FORT_EXTRA_TYPE, index)));
}
} // namespace GameXID
