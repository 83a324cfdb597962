/*
 * Connects the game's type numbers to their resolver functions through one constant table.
 * Register runs Install over that table once, then raises the flag that IsRegistered reads.
 * Install neither looks at the flag nor sets it, so calling it directly attaches the resolvers
 * again and leaves IsRegistered unchanged.
 */
#include "Skurls/WorldSystem/GameXIDResolvers.h"

#include <atomic>

#include "Skurls/WorldSystem/GameXIDResolverFunctions.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

using namespace GameXID;

namespace
{
// Constant-initialised, so a call made while other static objects are still being built already
// reads false.
constinit std::atomic<bool> s_registered{false};

struct Row
{
    // A pointer to member, not a number: the value is looked up in g_XIDTypeNumbers when Install
    // runs, so that table must hold its numbers by then.
    uint16_t XID_TypeNumbers::*type;
    XID_Resolver object;
    XID_Resolver data;
};

// The two settings types share one name and one pair of resolvers.
constexpr Row kRows[] = {
    {&XID_TypeNumbers::GAME_SKURL, &Skurl, &Skurl},
    {&XID_TypeNumbers::GAME_MISSION, &Mission, &Mission},
    {&XID_TypeNumbers::GAME_USER, &User, &Nothing<13002>},
    {&XID_TypeNumbers::GAME_SCHEME, &Nothing<13006>, &Nothing<13006>},
    {&XID_TypeNumbers::GAME_SETTINGS, &Nothing<13005>, &Nothing<13005>},
    {&XID_TypeNumbers::GAME_SETTINGS_AUDIO, &Nothing<13005>, &Nothing<13005>},
    {&XID_TypeNumbers::GAME_TEAM, &Nothing<13007>, &Nothing<13007>},
    {&XID_TypeNumbers::GAME_TURN_LOGIC, &Nothing<13008>, &Nothing<13008>},
    {&XID_TypeNumbers::GAME_COMMENTARY, &Nothing<13009>, &Nothing<13009>},
    {&XID_TypeNumbers::GAME_EQUIP, &Nothing<13010>, &Nothing<13010>},
    {&XID_TypeNumbers::GAME_CHAT, &Nothing<13011>, &Nothing<13011>},
    {&XID_TypeNumbers::GAME_CHANNEL, &Nothing<13012>, &Nothing<13012>},
    {&XID_TypeNumbers::GAME_LOBBY, &Nothing<13013>, &Nothing<13013>},
    {&XID_TypeNumbers::GAME_USER_SKURL, &Nothing<13016>, &Nothing<13016>},
    {&XID_TypeNumbers::GAME_USER_TEAM, &Nothing<13015>, &Nothing<13015>},
    {&XID_TypeNumbers::GAME_GAMER_ID, &Nothing<13017>, &Nothing<13017>},
    {&XID_TypeNumbers::GAME_LEADERBOARD, &Nothing<13014>, &Nothing<13014>},
    {&XID_TypeNumbers::GAME_LEADERBOARD_ENTRY, &LeaderboardEntry, &LeaderboardEntry},
    {&XID_TypeNumbers::GAME_USER_PROFILE, &Nothing<13034>, &ProfileLookup},
    {&XID_TypeNumbers::GAME_NEWS_ARTICLE, &NewsArticle, &Nothing<13039>},
    {&XID_TypeNumbers::GAME_MATCHMAKING_PLAYER, &MatchmakingPlayer, &Nothing<13040>},
    {&XID_TypeNumbers::GAME_RANKING, &RankingTier, &TierLookup},
    {&XID_TypeNumbers::GAME_RANKING_BRACKET, &RankingBracket, &BracketLookup},
    {&XID_TypeNumbers::GAME_FORT_DATA, &Fort, &Fort},
    {&XID_TypeNumbers::GAME_FORT_EXTRA_TYPE, &FortExtraType, &FortExtraType},
};
} // namespace

bool GameXIDResolvers::Register()
{
    if (s_registered.load(std::memory_order_acquire))
        return false;
    XID_TypeIDSystem* registry = XID_TypeIDSystem::GetInstance();
    // The flag stays clear here, so a later call can try again.
    if (registry == nullptr)
        return false;
    Install(*registry);
    // Set last and with release order, so that a reader who sees true through the acquire load
    // also sees the finished Install.
    s_registered.store(true, std::memory_order_release);
    return true;
}

bool GameXIDResolvers::IsRegistered()
{
    return s_registered.load(std::memory_order_acquire);
}

void GameXIDResolvers::Install(XID_TypeIDSystem& registry)
{
    for (const Row& row : kRows)
    {
        const uint16_t number = g_XIDTypeNumbers.*row.type;
        registry.SetObjectResolver(number, row.object);
        // A type without data still has a function in its row, one that answers null, so both
        // slots are set for each row.
        registry.SetDataResolver(number, row.data);
    }
}
