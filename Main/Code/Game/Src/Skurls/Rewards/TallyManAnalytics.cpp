// The analytics of the tallies: a team's game events and the end of a mission or match, sent
// to the analytics manager with the primary user's server code. Without a manager nothing is
// sent.
#include "Skurls/Input/UserMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Rewards/FormatBuffer.h"
#include "Skurls/Rewards/TallyAnalytics.h"
#include "Skurls/Rewards/TallyMan.h"

#include <atomic>

namespace
{
std::atomic<TallyAnalytics*> s_analytics{nullptr};

uint64_t PrimaryServerCode()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle().GetServerCode();
}

void Send(const char* action, const char* category, const char* label)
{
    if (TallyAnalytics* analytics = TallyAnalytics::Get())
        analytics->LogEvent(PrimaryServerCode(), action, category, label, -1);
}

// The lobby game types 1 to 5 (ranked two- and four-player, unranked, matchmaking, local).
constexpr uint32_t kLobbyTypes = 5;
constexpr const char* kPrefixes[kLobbyTypes] = {"Ranked", "", "Unranked", "Unranked", "Local"};
// The failure category is spelt so in the reports already collected; it stays.
constexpr const char* kFailedCategories[kLobbyTypes] = {"OnlineMuliplayer", "OnlineMuliplayer", "OnlineMuliplayer",
                                                        "OnlineMuliplayer", "LocalMultiplayer"};
constexpr const char* kCompletedCategories[kLobbyTypes] = {"OnlineMultiplayer", "OnlineMultiplayer",
                                                           "OnlineMultiplayer", "OnlineMultiplayer",
                                                           "LocalMultiplayer"};
} // namespace

TallyAnalytics* TallyAnalytics::Get()
{
    return s_analytics.load(std::memory_order_acquire);
}

void TallyAnalytics::Install(TallyAnalytics* manager)
{
    s_analytics.store(manager, std::memory_order_release);
}

void TallyMan::LogGameAnalytics(int32_t team, const char* action, const char* category)
{
    if (team < 0 || !UserMan::GetPlayerGamerSibling(uint32_t(team)).IsValid() ||
        MatchSpec::IsTeamComputer(uint32_t(team)))
        return;
    Send(action, category, MatchSpec::IsNetworkGame() ? "Online" : "Offline");
}

void TallyMan::LogMissionAnalytics(bool completed)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return;
    char action[64];
    auto format = [&](const char* text) {
        return completed ? FormatBuffer64(action, "%s_COMPLETED", text) : FormatBuffer64(action, "%s_FAILED", text);
    };
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if (cache == nullptr || lobby->GetGameType() != 0)
    {
        const uint32_t i = lobby->GetGameType() - 1;
        const bool known = i < kLobbyTypes;
        const char* category = completed ? (known ? kCompletedCategories[i] : "OnlineMultiplayer")
                                         : (known ? kFailedCategories[i] : "OnlineMuliplayer");
        Send(format(known ? kPrefixes[i] : ""), category, nullptr);
        return;
    }
    Send(format(static_cast<const char*>(cache->MissionName)), "SinglePlayer",
         completed ? "MissionCompleted" : "MissionFailed");
}
