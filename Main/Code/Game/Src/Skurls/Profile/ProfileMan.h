// ProfileMan: the service that owns every player profile: the signed-in player's own, one looked
// up from a leaderboard and a cache of eight for players met in lobbies and matches. It reads the
// XP tables of the game variables, turns match results, kills, vehicle use and crafting into
// changes of the own profile and drives each profile's update from its timed update. The game
// flow makes it at boot by class, after the rewards service.
#pragma once

#include "Skurls/App/ChangeMark.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Online/NetServerRequest.h"
#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Profile/PlayerProfile.h"

#include "Skurls/TaskTree/PublishedService.h"

class NetServer;

extern const CLSID CLSID_ProfileMan;

class ProfileMan : public PublishedService<ProfileMan>
{
public:
    static constexpr uint32_t kCachedProfiles = 8;
    // The XP amounts of the game variables' "XPRewards", in the order of their keys.
    enum XPReward : uint32_t
    {
        TrainingMissionBronze,
        TrainingMissionSilver,
        TrainingMissionGold,
        CampaignMissionComplete,
        CampaignMissionSubGoal,
        CampaignMissionReplayed,
        ChallengeCompleted,
        Multiplayer1v1Win,
        Multiplayer1v1Loss,
        Multiplayer1v1Draw,
        Multiplayer4P1st,
        Multiplayer4P2nd,
        Multiplayer4P3rd,
        Multiplayer4P4th,
        Multiplayer4PDraw,
        MultiplayerUnrankedWin,
        MultiplayerUnrankedLoss,
        MultiplayerUnrankedDraw,
        XPRewardCount
    };
    static const char* const kXPRewardKeys[XPRewardCount];

    ProfileMan();
    static HuxClass* GetStaticClass();

    // ---- life cycle ----
    // Reads the tables afresh and makes the eight cached profiles; the own and looked-up ones go.
    void Start();
    // Every profile and table goes.
    void Stop();
    void Restart();
    float UpdateScheduled(float now) override;

    // ---- levels ----
    struct Level
    {
        uint32_t level;
        uint32_t rest; // XP past the level's start, or the negative shortfall, as unsigned
    };
    Level GetLevelForXP(uint32_t xp) const;
    float GetLevelProgress(uint32_t totalXP) const;
    // The XP of the first n levels together; 0xFFFFFFFF when n passes the table.
    uint32_t GetLevelXPTotal(uint32_t n) const;
    uint32_t GetXPReward(XPReward key) const { return m_xpRewards[key]; }
    const std::vector<uint32_t>& GetXPRequired() const { return m_xpRequired; }
    // The milestones whose rewards carry XP, with that XP, by name.
    const std::map<std::string, uint32_t>& GetXPMilestones() const { return m_xpMilestones; }
    // The set taken as built, for a caller that has it without the milestone pass (tools).
    void SetXPMilestones(std::map<std::string, uint32_t> milestones)
    {
        m_xpMilestones = std::move(milestones);
        m_xpMilestonesBuilt = true;
    }

    // ---- profiles ----
    PlayerProfile* GetOwnProfile() const { return m_own.get(); }
    // The own profile when its gamer is that code; else the cached one of that player, else
    // the least recently used cached one opened for it; null when none qualifies.
    PlayerProfile* GetProfileForGamer(uint64_t code, uint32_t accountKind);
    // The own profile when its player is that code; else the one looked-up profile, opened
    // for it.
    PlayerProfile* GetProfileForPlayer(uint64_t code);
    PlayerProfile* GetCachedProfile(uint32_t slot) const
    {
        return slot < kCachedProfiles ? m_cached[slot].get() : nullptr;
    }
    PlayerProfile* GetLookedUpProfile() const { return m_lookedUp.get(); }
    // The save data's slot of the primary user's profile (the per-user option keys' number); 0
    // until the save data names slots.
    uint32_t GetPrimaryProfileSlot() const { return 0; }

    // ---- game hooks: all act on the own profile, nothing without one ----
    void OnOnlineMatchEnd();
    void OnLocalMatchEnd();
    void OnRankedDraw(uint32_t gameType);
    void OnRankedWin();
    void OnUnrankedWin();
    void OnMissionReplayed(bool firstCompletion);
    void SaveOwnProfile();
    // A creature of the match died; negative ids (no creature) count nothing.
    void OnSkurlKilled(int32_t victim, int32_t turnSkurl, int32_t equip);
    // Seconds in a vehicle: types 1 to 3 only.
    void OnVehicleTime(uint32_t vehicleType, float seconds);
    void OnWeaponCrafted(uint32_t player, uint32_t equip);
    void AddPendingMilestone(const char* name);

    // The session's kill reports, in all and by the equipment in use (an index outside the
    // equipment table counts in all only); kept for the match screens, never saved.
    uint32_t GetKillCount() const { return m_kills; }
    uint32_t GetKillCount(uint32_t equip) const { return equip < kEquipCount ? m_killsByEquip[equip] : 0; }

    // ---- online counts ----
    uint32_t GetOnlineUsers() const { return m_onlineUsers; }
    uint32_t GetOnlineRankedMatches() const { return m_onlineRanked; }
    uint32_t GetOnlineUnrankedMatches() const { return m_onlineUnranked; }
    bool AreStatsReceived() const { return m_statsReceived; }
    // A signed-in gamer of the portal has the status the statistics screens hide online
    // numbers for.
    bool HasFlaggedGamer() const;
    static constexpr uint32_t kFlaggedGamerStatus = 5;
    uint32_t GetLoginError() const { return m_loginError; }
    // The online layer's login reports its failure here (0 none).
    void SetLoginError(uint32_t error) { m_loginError = error; }

    // The current profile changed for the screens (taken when read).
    ChangeMark& GetProfileChangedMark() { return m_profileChanged; }
    // Signed in to the online profile service; the online layer signs in, nothing yet.
    bool IsSignedIn() const { return m_signedIn; }
    void SetSignedIn(bool signedIn) { m_signedIn = signedIn; }
    // The online profile's two counters; none is read yet.
    virtual uint32_t GetCounterA() const { return 0; }
    virtual uint32_t GetCounterB() const { return 0; }
    // The online profile's refresh steps: the own profile saved and sent when changed.
    void RefreshOnlineProfile() { SaveOwnProfile(); }

    // The error a login state gives (0 for logged in, ~0u for no change).
    static uint32_t LoginStateError(uint32_t state);

protected:
    ~ProfileMan() override;

private:
    void ReadXPRewards();
    void ReadLevelBrackets();
    void BuildXPMilestones();
    void UpdateOwnProfile(float now);
    // The count of players and matches online, asked of the game server every 300 seconds.
    void UpdateOnlineCounts(NetServer* server, float now);
    void ReleaseStatsRequest();
    // Whether a team is played by the own profile's player online.
    bool IsOwnOnlineTeam(int32_t team) const;

    std::unique_ptr<PlayerProfile> m_cached[kCachedProfiles];
    std::unique_ptr<PlayerProfile> m_own;
    std::unique_ptr<PlayerProfile> m_lookedUp;
    std::map<std::string, uint32_t> m_xpMilestones;
    bool m_loginCheckNeeded = true;
    uint32_t m_loginRetries = 5;
    bool m_xpMilestonesBuilt = false;
    uint32_t m_xpRewards[XPRewardCount] = {};
    std::vector<uint32_t> m_xpRequired;
    uint32_t m_onlineUsers = 0;
    uint32_t m_onlineRanked = 0;
    uint32_t m_onlineUnranked = 0;
    float m_nextStatsTime = 0.0f;
    bool m_statsReceived = false;
    HuxPtr<HuxScript::Datum> m_statsReply;
    NetServerRequest::Handle m_statsRequest;
    uint32_t m_loginError = 0;
    ChangeMark m_profileChanged;
    bool m_signedIn = false;
    uint32_t m_kills = 0;
    uint32_t m_killsByEquip[kEquipCount] = {};
};
