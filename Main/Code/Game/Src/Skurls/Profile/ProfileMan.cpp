/*
 * Keeps the player profiles up to date from one timed update and answers profile lookups and level
 * arithmetic. Start fills the cache slots and reads the reward and level tables. The timed update
 * then makes the own profile once a server code or login error 11 is there, and steps the own,
 * looked-up and cached profiles in that order. The milestone map comes later than the other
 * tables, as it waits for an idle save service and loaded milestones. Lookups return raw pointers
 * to objects owned here, which a later lookup can reopen for another player and Stop destroys.
 */
#include "Skurls/Profile/ProfileMan.h"

#include <cstdlib>
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

using HuxScript::Datum;

const CLSID CLSID_ProfileMan = {0xB4C8FDAB, 0xDB05, 0x478D, {0x97, 0x18, 0xFC, 0x4A, 0xB4, 0x9F, 0xB6, 0x1E}};

HUX_GAME_CLASS_RECORD(ProfileMan, XServiceClass, Service)

const char* const ProfileMan::kXPRewardKeys[XPRewardCount] = {
    "TrainingMissionBronze", "TrainingMissionSilver",  "TrainingMissionGold",     "CampaignMissionComplete",
    "CampaignMissionSubGoal", "CampaignMissionReplayed", "ChallengeCompleted",    "Multiplayer1v1Win",
    "Multiplayer1v1Loss",    "Multiplayer1v1Draw",     "Multiplayer4P1st",        "Multiplayer4P2nd",
    "Multiplayer4P3rd",      "Multiplayer4P4th",       "Multiplayer4PDraw",       "MultiplayerUnrankedWin",
    "MultiplayerUnrankedLoss", "MultiplayerUnrankedDraw"};

namespace
{
// The standard interval of a timed service: one logic step. The task manager takes an answer
// of 0 from a timed update as "not again", which would step the profiles once only.
constexpr float kUpdateInterval = 1.0f / 60.0f;
// Seconds between two asks for the counts of players and matches online.
constexpr float kStatsInterval = 300.0f;
} // namespace

ProfileMan::ProfileMan() : PublishedService(GetStaticClass())
{
    Start();
}

ProfileMan::~ProfileMan()
{
    Stop();
    // The request was given this tree as a raw pointer, so the tree goes only after Stop has
    // released the request.
    m_statsReply.Reset();
}

void ProfileMan::Start()
{
    m_loginCheckNeeded = true;
    m_loginRetries = 5;
    m_xpMilestonesBuilt = false;
    m_own.reset();
    m_lookedUp.reset();
    // Existing slots are reset in place, while those emptied by Stop are made anew. Either way
    // every slot is filled afterwards, which the timed update relies on.
    for (std::unique_ptr<PlayerProfile>& slot : m_cached)
        if (slot)
            slot->Reset();
        else
            slot = std::make_unique<PlayerProfile>();
    ReadXPRewards();
    m_xpMilestones.clear();
    ReadLevelBrackets();
    m_onlineUsers = m_onlineRanked = m_onlineUnranked = 0;
    m_nextStatsTime = 0.0f;
    m_statsReceived = false;
    m_loginError = 0;
}

void ProfileMan::Stop()
{
    ReleaseStatsRequest();
    for (std::unique_ptr<PlayerProfile>& slot : m_cached)
        slot.reset();
    m_own.reset();
    m_lookedUp.reset();
    m_xpRequired.clear();
}

void ProfileMan::Restart()
{
    Stop();
    Start();
}

void ProfileMan::ReadXPRewards()
{
    Datum* section = nullptr;
    // Zeroed before the lookup, so a missing section or key pays 0 and not the amount of an
    // earlier read.
    for (uint32_t& amount : m_xpRewards)
        amount = 0;
    if (FAILED(GameVars::FindSection("XPRewards", &section)) || section == nullptr)
        return;
    for (uint32_t key = 0; key < XPRewardCount; ++key)
        if (const Datum* amount = section->FindNext(kXPRewardKeys[key], nullptr))
            HuxScript::ToNumber(amount, &m_xpRewards[key]);
}

void ProfileMan::ReadLevelBrackets()
{
    m_xpRequired.clear();
    Datum* section = nullptr;
    if (FAILED(GameVars::FindSection("XPLevelBrackets", &section)) || section == nullptr)
        return;
    const uint32_t count = section->GetChildCount();
    m_xpRequired.assign(count, 0);
    for (uint32_t i = 0; i < count; ++i)
    {
        const Datum* child = section->GetChild(i);
        const char* name = child->GetNameText();
        // Five characters of name, then the level's number.
        if (name == nullptr || std::strlen(name) < 6)
            continue;
        char* end = nullptr;
        const unsigned long level = std::strtoul(name + 5, &end, 10);
        uint32_t required = 0;
        if (end == name + 5 || FAILED(HuxScript::ToNumber(child, "XPRequired", &required)))
            continue;
        // Placed by the number in the name, not by child order. With three children, "Level3"
        // fills entry 2 and "Level4" is dropped as past the table; a level that no child names
        // keeps 0.
        if (level >= 1 && level <= count)
            m_xpRequired[level - 1] = required;
    }
}

void ProfileMan::BuildXPMilestones()
{
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    const MilestoneMan* milestones = MilestoneMan::GetInstance();
    if (m_xpMilestonesBuilt || saves == nullptr || !saves->IsIdle() || milestones == nullptr ||
        milestones->GetMilestoneCount() == 0)
        return;
    m_xpMilestonesBuilt = true;
    m_xpMilestones.clear();
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (rewards == nullptr)
        return;
    // One amount is kept per name: when several rewards of a milestone carry XP, the last one sets
    // it.
    for (uint32_t i = 0; i < milestones->GetMilestoneCount(); ++i)
        for (uint32_t j = 0; j < milestones->GetRewardCount(i); ++j)
            if (const uint32_t xp = rewards->GetRewardXP(milestones->GetReward(i, j)); xp != 0)
                if (const char* name = milestones->GetMilestoneName(i))
                    m_xpMilestones[name] = xp;
}

float ProfileMan::UpdateScheduled(float now)
{
    BuildXPMilestones();
    if (NetServer* server = NetServer::GetInstance())
    {
        // Made once and kept until Start or Stop, so a server code that changes later does not
        // replace it. The load requested here is carried out by the profile's update further down
        // in this same pass.
        if (!m_own && (m_loginError == 11 || server->GetServerCode() != 0))
        {
            m_own = std::make_unique<PlayerProfile>(server->GetGamerCode(), server->GetServerCode(), 0);
            m_own->SetOwn(true);
            m_own->RequestLoad();
        }
        UpdateOnlineCounts(server, now);
    }
    if (m_own)
        UpdateOwnProfile(now);
    if (m_lookedUp)
        m_lookedUp->Update(now);
    for (std::unique_ptr<PlayerProfile>& slot : m_cached)
        slot->Update(now);
    return kUpdateInterval;
}

void ProfileMan::UpdateOwnProfile(float now)
{
    // No login object in this system: the login check stays pending and changes nothing.
    if (m_own->GetErrorCode() == 14 && m_loginRetries > 0 && !m_loginCheckNeeded)
    {
        m_own->SetErrorCode(0);
        m_loginCheckNeeded = true;
        --m_loginRetries;
    }
    m_own->Update(now);
}

void ProfileMan::UpdateOnlineCounts(NetServer* server, float now)
{
    const uint64_t code = server->GetServerCode();
    if (code == 0 || !(m_nextStatsTime < now))
        return;
    // The due time stays in the past while a request runs, so later updates come through here with
    // the handle set and only poll it.
    if (!m_statsRequest)
    {
        // A fresh tree each time: a key one answer lacks is not read from the one before.
        m_statsReply = Datum::Create();
        m_statsRequest = server->SendRequest("GetStats", code, nullptr, nullptr, nullptr, "GET", m_statsReply.Get());
    }
    const NetServerRequest* request = server->GetRequest(m_statsRequest);
    if (request == nullptr)
    {
        // Not made (no address, no free slot), or let go by the server: asked again next time.
        m_statsRequest = {};
        return;
    }
    if (request->status == NetServerRequest::kRunning)
        return;
    if (request->status == NetServerRequest::kSucceeded)
    {
        // A key the answer lacks leaves its count.
        HuxScript::ToNumber(m_statsReply.Get(), "?online_users", &m_onlineUsers);
        HuxScript::ToNumber(m_statsReply.Get(), "?online_ranked_matches", &m_onlineRanked);
        HuxScript::ToNumber(m_statsReply.Get(), "?online_unranked_matches", &m_onlineUnranked);
    }
    // Success and failure both wait the full interval: finished at 12 seconds, the next ask comes
    // after 312. A failure leaves the counts as they were.
    m_nextStatsTime = now + kStatsInterval;
    m_statsReceived = true;
    ReleaseStatsRequest();
}

void ProfileMan::ReleaseStatsRequest()
{
    NetServer::ReleaseAndForget(&m_statsRequest);
}

uint32_t ProfileMan::LoginStateError(uint32_t state)
{
    switch (state)
    {
    case 0:
    case 4:
        return 0;
    case 5:
    case 11:
        return 14;
    case 6:
        return 3;
    case 7:
        return 10;
    case 8:
        return 11;
    case 9:
        return 12;
    case 10:
        return 4;
    default:
        return ~0u;
    }
}

// ---- levels ----

ProfileMan::Level ProfileMan::GetLevelForXP(uint32_t xp) const
{
    // Brackets are taken off in turn until the rest turns negative, read as a signed number. With
    // brackets 100 and 200, 250 XP leaves 150, then -50, giving level 2 and a rest of 0xFFFFFFCE;
    // 300 XP leaves 0 and gives level 3. Amounts must stay below 2^31, or a large rest reads as a
    // shortfall.
    uint32_t rest = xp;
    for (uint32_t i = 0; i < m_xpRequired.size(); ++i)
    {
        rest -= m_xpRequired[i];
        if (int32_t(rest) < 0)
            return {i + 1, rest};
    }
    return {uint32_t(m_xpRequired.size()) + 1, rest};
}

float ProfileMan::GetLevelProgress(uint32_t totalXP) const
{
    const size_t count = m_xpRequired.size();
    if (count == 0)
        return 1.0f;
    uint32_t rest = totalXP;
    size_t i = 0;
    // Tests before subtracting, so the rest stays positive: with brackets 100 and 200, 250 XP
    // gives 150 / 200 = 0.75. A bracket of 0 is stepped over here and does not become the divisor.
    while (int32_t(rest - m_xpRequired[i]) >= 0)
    {
        rest -= m_xpRequired[i];
        if (++i == count)
            return 1.0f;
    }
    return float(rest) / float(m_xpRequired[i]);
}

uint32_t ProfileMan::GetLevelXPTotal(uint32_t n) const
{
    if (n > m_xpRequired.size())
        return 0xFFFFFFFFu;
    // With brackets 100 and 200, n = 1 gives 100, the XP at which GetLevelForXP first answers
    // level 2; n = 0 gives 0.
    uint32_t total = 0;
    for (uint32_t i = 0; i < n; ++i)
        total += m_xpRequired[i];
    return total;
}

// ---- profiles ----

PlayerProfile* ProfileMan::GetProfileForGamer(uint64_t code, uint32_t accountKind)
{
    if (m_own != nullptr && m_own->GetGamerCode() == code)
        return m_own.get();
    for (std::unique_ptr<PlayerProfile>& slot : m_cached)
        if (slot && slot->GetPlayerCode() == code)
            return slot.get();
    // The slot opened longest ago; a time past 1e13 seconds is no real time and never chosen.
    PlayerProfile* oldest = nullptr;
    for (std::unique_ptr<PlayerProfile>& slot : m_cached)
        if (slot && slot->GetLastUsed() < 1e13f && (oldest == nullptr || slot->GetLastUsed() < oldest->GetLastUsed()))
            oldest = slot.get();
    // The slot object is reused, so a pointer handed out earlier for its former player now shows
    // the new one.
    if (oldest != nullptr)
        oldest->Open(code, accountKind);
    return oldest;
}

PlayerProfile* ProfileMan::GetProfileForPlayer(uint64_t code)
{
    if (m_own != nullptr && m_own->GetPlayerCode() == code)
        return m_own.get();
    if (m_lookedUp == nullptr)
    {
        m_lookedUp = std::make_unique<PlayerProfile>();
        m_lookedUp->Open(code, 0);
    }
    else if (m_lookedUp->GetPlayerCode() != code)
    {
        // The error belongs to the player shown before and is cleared ahead of opening the new
        // one. Asking again for the same player skips both steps and keeps the error.
        m_lookedUp->SetErrorCode(0);
        m_lookedUp->Open(code, 0);
    }
    return m_lookedUp.get();
}
