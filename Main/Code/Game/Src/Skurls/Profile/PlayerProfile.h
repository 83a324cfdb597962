// PlayerProfile: one player's experience, level, single-player completion, match results,
// vehicle records and most-crafted weapons. The profile service owns every record; only the
// signed-in player's own record reads and writes the save section "Profile" of its gamer's
// MainData, and only it is changed by match results, game events and crafting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Online/NetServerRequest.h"
#include "Skurls/Profile/ProfileOnlineState.h"
#include "WorldSystem/Ids/XID.h"
#include "XBase/XString.h"

class NetServer;

class PlayerProfile
{
public:
    // The equipment positions the crafted counts are written against.
    static constexpr uint32_t kEquipNothing = 50;
    static constexpr uint32_t kEquipCraftedStart = 67;
    // The crafted counts run from index 0 to this one below.
    static constexpr uint32_t kCraftedIndexEnd = 78;
    static constexpr uint32_t kVehicleTypes = 9;
    static constexpr uint32_t kTopCrafted = 5;

    PlayerProfile();
    // The own profile: its gamer's save data, the server's code, and read-only identity.
    PlayerProfile(uint64_t gamerCode, uint64_t playerCode, uint32_t accountKind);
    // An open request is released.
    ~PlayerProfile();
    PlayerProfile(const PlayerProfile&) = default;
    PlayerProfile(PlayerProfile&&) = default;
    PlayerProfile& operator=(const PlayerProfile&) = default;
    PlayerProfile& operator=(PlayerProfile&&) = default;

    // Every value back to its start; both milestone lists are kept.
    void Reset();
    // Points the record at another player.
    void Open(uint64_t playerCode, uint32_t accountKind);
    void RequestLoad() { m_loadRequested = true; }
    void SetErrorCode(uint32_t code) { m_errorCode = code; }

    // The "Profile" section: read and merged into memory, or written from it.
    void LoadFromSave();
    void SaveToSave();

    // The derived XP, completion fractions and level.
    void Recompute();
    // Whether the level changed since last asked; clears the mark.
    bool TakeLevelChanged();

    // Moves the crafted counts of an older equipment layout to this one (once per record).
    void MigrateCraftedCounts();
    // The five most crafted weapons from the save's counts.
    void RefreshTopCrafted();

    void AddPendingMilestone(const char* name);
    void AcceptPendingMilestones();
    // Sets the MainData's "EquipNothing" and "EquipCraftedWeaponsStart" where absent, so the
    // counts it holds are read as written against this layout.
    static void MarkCurrentLayout(HuxScript::Datum* mainData);

    // ---- the online exchange ----
    // The error a failed fetch leaves.
    static constexpr uint32_t kErrorFetchFailed = 14;
    // One update of the record: a requested load from the save, the pending milestones, then a
    // fetch that is due, else an upload that is due, else a changed record recomputed (and the
    // own one saved, its upload document made ready).
    void Update(float now);
    // The profile document is fetched a second from now into a new empty reply tree.
    void ScheduleFetch();
    // The upload document made anew and the upload marked pending (due a second from now when
    // none was due).
    void ScheduleUpload();
    void BuildUploadBody();
    bool IsFetchPending() const { return m_fetchPending; }
    bool IsUploadPending() const { return m_uploadPending; }
    float GetNextFetchTime() const { return m_nextFetchTime; }
    float GetNextUploadTime() const { return m_nextUploadTime; }
    const HuxScript::Datum* GetUploadBody() const { return m_uploadBody.Get(); }
    const HuxScript::Datum* GetFetchReply() const { return m_fetchReply.Get(); }

    // ---- accessors ----
    uint32_t GetLevel() const { return m_level; }
    // Stored XP may be as large as the count holds: the sum stays at the largest, never wraps.
    uint32_t GetTotalXP() const { return m_xp > UINT32_MAX - m_singlePlayerXP ? UINT32_MAX : m_xp + m_singlePlayerXP; }
    uint32_t GetXP() const { return m_xp; }
    uint32_t GetSinglePlayerXP() const { return m_singlePlayerXP; }
    void AddXP(uint32_t amount);
    float GetTrainingCompletion() const { return m_trainingCompletion; }
    float GetCampaignCompletion() const { return m_campaignCompletion; }
    float GetBonusCompletion() const { return m_bonusCompletion; }
    float GetChallengeCompletion() const { return m_challengeCompletion; }

    // The ten ranked and unranked counters, addressed by one table.
    enum Counter : uint32_t
    {
        RankedWon,
        RankedLost,
        RankedDraws,
        RankedKills,
        RankedDeaths,
        UnrankedWon,
        UnrankedLost,
        UnrankedDraws,
        UnrankedKills,
        UnrankedDeaths,
        CounterCount
    };
    uint32_t GetCounter(Counter counter) const { return m_counters[counter]; }
    void SetCounter(Counter counter, uint32_t value);
    // One more; one less, stopping at 0 (a pre-counted loss a save lost is not owed back).
    void RaiseCounter(Counter counter) { SetCounter(counter, m_counters[counter] + 1); }
    void LowerCounter(Counter counter);

    uint32_t GetWinStreak() const { return m_winStreak; }
    void SetWinStreak(uint32_t streak);
    void BackupWinStreak() { m_winStreakBackup = m_winStreak; }
    void RestoreWinStreak() { m_winStreak = m_winStreakBackup; }
    const XString& GetHighestTierName() const { return m_highestTier; }
    void SetHighestTierName(const char* name);
    // The rank tier of that name, or the tier of rating 0 while none is named; the null id
    // without the rank service.
    XID GetHighestTierId() const;
    void SetLastWinDate(uint32_t year, uint32_t month, uint32_t day);
    void GetLastWinDate(uint32_t* year, uint32_t* month, uint32_t* day, bool* wonToday) const;
    void RefreshWonToday();
    uint32_t GetRatingBackup() const { return m_ratingBackup; }
    void SetRatingBackup(uint32_t rating);
    uint32_t GetOnlineFortsWon() const { return m_onlineFortsWon; }
    void SetOnlineFortsWon(uint32_t won);
    // Vehicle records by vehicle type; a type of 9 or more is no vehicle and is ignored.
    void AddVehicleTime(uint32_t type, float seconds);
    void AddVehicleKill(uint32_t type);
    uint32_t GetVehicleKills(uint32_t type) const { return type < kVehicleTypes ? m_vehicleKills[type] : 0; }
    float GetVehicleTime(uint32_t type) const { return type < kVehicleTypes ? m_vehicleTime[type] : 0.0f; }
    const uint32_t* GetTopCrafted() const { return m_topCrafted; }
    const std::vector<XString>& GetMilestoneNames() const { return m_milestoneNames; }
    const std::vector<XString>& GetPendingMilestoneNames() const { return m_pendingMilestones; }

    // ---- identity and state ----
    uint64_t GetGamerCode() const { return m_gamerCode; }
    uint64_t GetPlayerCode() const { return m_playerCode; }
    const XString& GetAccountPrefix() const { return m_accountPrefix; }
    float GetLastUsed() const { return m_lastUsed; }
    bool IsDirty() const { return m_dirty; }
    void ClearDirty() { m_dirty = false; }
    bool IsOwn() const { return m_isOwn; }
    void SetOwn(bool own) { m_isOwn = own; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsLoadRequested() const { return m_loadRequested; }
    bool IsLocalLoadDone() const { return m_localLoadDone; }
    bool IsLoaded() const { return m_loaded; }
    // The screens may show the record: its data has arrived, or it is the own record of a player
    // the server has not named yet (nothing will arrive, its local values are all there is).
    bool IsAvailable() const { return m_loaded || (m_isOwn && m_playerCode == 0); }
    uint32_t GetErrorCode() const { return m_errorCode; }
    int32_t GetRequestStatus() const { return m_requestStatus; }
    ProfileOnlineState& GetOnlineState() { return m_online; }
    const ProfileOnlineState& GetOnlineState() const { return m_online; }

private:
    struct NoReset
    {
    };
    explicit PlayerProfile(NoReset) {}
    void SetFraction(float* field, float value);
    void ReadSection(const HuxScript::Datum* section);
    void ReadVehicleStats(const HuxScript::Datum* stats);
    void KeepHigherTier(const char* stored);
    void WriteSection(HuxScript::Datum* section);
    // The values the save section and the upload document both begin with, in their order.
    void WriteValues(HuxScript::Datum* parent) const;
    // The five most crafted, then the positions of "EquipNothing" and the first crafted weapon.
    std::string TopCraftedText() const;
    void StepFetch();
    NetServerRequest::Handle SendFetch(NetServer* server);
    void StepUpload(float now);
    void ReleaseRequest();
    void AddLevels(HuxScript::Datum* body) const;
    void AddChallenges(HuxScript::Datum* levels) const;

    bool m_dirty = false;
    uint32_t m_level = 1;
    uint32_t m_xp = 0;
    uint32_t m_singlePlayerXP = 0;
    float m_trainingCompletion = 0.0f;
    float m_campaignCompletion = 0.0f;
    float m_bonusCompletion = 0.0f;
    float m_challengeCompletion = 0.0f;
    uint32_t m_counters[CounterCount] = {};
    XString m_highestTier;
    uint32_t m_winStreak = 0;
    uint32_t m_lastWinYear = 0;
    uint32_t m_lastWinMonth = 0;
    uint32_t m_lastWinDay = 0;
    uint32_t m_ratingBackup = 0;
    uint32_t m_winStreakBackup = 0;
    uint32_t m_onlineFortsWon = 0;
    std::vector<XString> m_milestoneNames;
    uint32_t m_topCrafted[kTopCrafted] = {};
    float m_vehicleTime[kVehicleTypes] = {};
    uint32_t m_vehicleKills[kVehicleTypes] = {};
    XString m_accountPrefix;
    uint64_t m_gamerCode = 0;
    uint64_t m_playerCode = ~uint64_t(0);
    HuxPtr<HuxScript::Datum> m_uploadBody;
    HuxPtr<HuxScript::Datum> m_fetchReply;
    std::vector<XString> m_pendingMilestones;
    int32_t m_requestStatus = 1;
    NetServerRequest::Handle m_request;
    float m_nextFetchTime = 0.0f;
    float m_nextUploadTime = 0.0f;
    float m_lastUsed = 0.0f;
    bool m_fetchPending = false;
    bool m_uploadPending = false;
    bool m_loadRequested = false;
    bool m_localLoadDone = false;
    bool m_loaded = false;
    bool m_isOwn = false;
    bool m_readOnly = false;
    bool m_levelChanged = false;
    bool m_craftedMigrated = false;
    bool m_wonToday = false;
    uint32_t m_errorCode = 0;
    ProfileOnlineState m_online;
};
