/*
 * Turns lock names into ids and sends each gamer's queries and unlocks to that gamer's tracker.
 * One name map serves all trackers, so an id means the same lock for every gamer until Shutdown.
 * GetTracker picks the tracker and builds a missing one, whose constructor calls back into
 * GetLockId; the name map must therefore exist before any tracker is made. Mission results arrive
 * through the On... functions and end in Unlock, which also informs the tallies.
 */
#include "Skurls/Rewards/Progress/ProgressTracking.h"

#include <map>
#include <memory>
#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Catalogue/RecordKeys.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Rewards/Progress/ProgressTrackerImpl.h"
#include "Skurls/Rewards/TallyMan.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxPtr.h"

namespace ProgressTracking
{
namespace
{
// A name's position is its id, so the order must agree with the constants: NO_LOCK is 1,
// Campaign06 is 36 and Campaign30 is 60. Inserting a name shifts every id after it.
const char* const kBuiltInNames[kBuiltInLockCount] = {
    "INVALID", "NO_LOCK", "NEVER_UNLOCKED", "TrainingMission01", "TrainingMission02", "TrainingMission03",
    "TrainingMission04", "TrainingMission05", "TrainingMission06", "TrainingMission07", "TrainingMission08",
    "TrainingMission09", "TrainingMission10", "TrainingBasic", "TrainingMission11", "TrainingMission12",
    "TrainingMission13", "TrainingMission14", "TrainingMission15", "TrainingMission16", "TrainingMission17",
    "TrainingMission18", "TrainingMission19", "TrainingMission20", "TrainingAdvanced", "AllTrainingComplete",
    "Challenge01", "Challenge02", "Challenge03", "Challenge04", "Challenge05", "Challenge06", "Challenge07",
    "Challenge08", "Challenge09", "Challenge10", "Campaign06", "Campaign07", "Campaign08", "Campaign09",
    "Campaign10", "Campaign11", "Campaign12", "Campaign13", "Campaign14", "Campaign15", "Campaign16",
    "Campaign17", "Campaign18", "Campaign19", "Campaign20", "Campaign21", "Campaign22", "Campaign23",
    "Campaign24", "Campaign25", "Campaign26", "Campaign27", "Campaign28", "Campaign29", "Campaign30",
    "Campaign06Unlocked", "Campaign07Unlocked", "Campaign08Unlocked", "Campaign09Unlocked", "Campaign10Unlocked",
    "Campaign11Unlocked", "Campaign12Unlocked", "Campaign13Unlocked", "Campaign14Unlocked", "Campaign15Unlocked",
    "Campaign16Unlocked", "Campaign17Unlocked", "Campaign18Unlocked", "Campaign19Unlocked", "Campaign20Unlocked",
    "Campaign21Unlocked", "Campaign22Unlocked", "Campaign23Unlocked", "Campaign24Unlocked", "Campaign25Unlocked",
    "Campaign26Unlocked", "Campaign27Unlocked", "Campaign28Unlocked", "Campaign29Unlocked", "Campaign30Unlocked",
    "Challenge01Completed", "Challenge02Completed", "Challenge03Completed", "Challenge04Completed",
    "Challenge05Completed", "Challenge06Completed", "Challenge07Completed", "Challenge08Completed",
    "Challenge09Completed", "Challenge10Completed",
};

// Names ordered by plain byte comparison, so letter case matters.
std::unique_ptr<std::map<std::string, uint32_t>> g_LockIds;
// Belongs to g_LockIds: the two are reset together, or the built-in names would miss their fixed
// ids.
uint32_t g_NextLockId = 0;
std::unique_ptr<std::map<uint64_t, HuxPtr<ProgressTracker>>> g_Trackers;
HuxPtr<ProgressTracker> g_NullTracker;

// Kept for the run once made: a caller may still hold it after a shutdown.
ProgressTracker* YesTrackerInstance()
{
    // The extra reference is never given back, which keeps the object alive whatever its callers
    // release.
    static ProgressTracker* yes = [] {
        ProgressTracker* made = new YesTracker;
        made->AddRef();
        return made;
    }();
    return yes;
}

bool IsSetUp()
{
    return g_LockIds && g_NullTracker && g_Trackers;
}

void Report(uint32_t id)
{
    if (TallyMan* tallies = TallyMan::GetInstance())
    {
        TallyProgressEvent event;
        event.m_Kind = 1;
        event.m_Value = int32_t(id);
        tallies->OnProgressEvent(event);
    }
}

// The record gives a lock name, not an id. A name no definition carries still receives an id, but
// a gamer's own tracker then opens it in memory only, as its entry has no name to store under.
void UnlockMissionRecord(const HuxPlatform::Gamer& gamer, const XID& mission)
{
    if (mission.GetType() == 0 || mission.GetIndex() == 0)
        return;
    const auto* record = static_cast<const CampaignStruct*>(mission.GetObject(g_XIDTypeNumbers.GAME_MISSION));
    if (record != nullptr && !RecordKeys::IsEmpty(record->Unlocks))
        Unlock(gamer, GetLockId(record->Unlocks));
}
} // namespace

// Each part is tested by itself, so repeated calls are harmless and ids already given out stay
// valid.
void Initialise()
{
    if (!g_LockIds)
    {
        g_LockIds = std::make_unique<std::map<std::string, uint32_t>>();
        g_NextLockId = 0;
        for (const char* name : kBuiltInNames)
            (*g_LockIds)[name] = g_NextLockId++;
    }
    if (!g_NullTracker)
        g_NullTracker = HuxPtr<ProgressTracker>(new NullTracker);
    if (!g_Trackers)
        g_Trackers = std::make_unique<std::map<uint64_t, HuxPtr<ProgressTracker>>>();
}

// Ids from 96 up must not be kept across this call: the names are numbered afresh, in the order
// they are next asked for.
void Shutdown()
{
    g_Trackers.reset();
    g_NullTracker.Reset();
    g_LockIds.reset();
    g_NextLockId = 0;
}

// Asking is enough to register a name. "TrainingBasic" gives 13, but "trainingbasic" is a
// different key and, as the first new name of the run, would receive 96 and the next new one 97.
uint32_t GetLockId(const XString& name)
{
    if (!g_LockIds)
        Initialise();
    const std::string key(static_cast<const char*>(name), name.GetLength());
    auto found = g_LockIds->find(key);
    if (found != g_LockIds->end())
        return found->second;
    const uint32_t id = g_NextLockId++;
    g_LockIds->emplace(key, id);
    return id;
}

const char* GetBuiltInLockName(uint32_t id)
{
    return id < kBuiltInLockCount ? kBuiltInNames[id] : nullptr;
}

ProgressTracker* GetTracker(const HuxPlatform::Gamer& gamer)
{
    if (!IsSetUp())
        Initialise();
    // Tested before "?IgnoreLocks", so an empty handle gets the null tracker even while locks are
    // ignored.
    if (!gamer.IsValid())
        return g_NullTracker.Get();
    bool ignore = false;
    if (SUCCEEDED(GameVars::ToBool("?IgnoreLocks", &ignore)) && ignore)
        return YesTrackerInstance();
    auto found = g_Trackers->find(gamer.GetGamerCode());
    if (found == g_Trackers->end())
    {
        // Builds from the save data, so the stored states should be loaded before a gamer's first
        // query.
        CreateTracker(gamer);
        found = g_Trackers->find(gamer.GetGamerCode());
    }
    return found != g_Trackers->end() ? found->second.Get() : g_NullTracker.Get();
}

void CreateTracker(const HuxPlatform::Gamer& gamer)
{
    if (!IsSetUp())
        Initialise();
    HuxPtr<ProgressTracker> tracker(new ProgressTrackerImpl(gamer));
    // An existing tracker stays; the new one is released.
    g_Trackers->emplace(gamer.GetGamerCode(), tracker);
}

void RemoveTracker(const HuxPlatform::Gamer& gamer)
{
    if (!IsSetUp())
        Initialise();
    g_Trackers->erase(gamer.GetGamerCode());
}

void RefreshTracker(const HuxPlatform::Gamer& gamer)
{
    if (!g_Trackers || g_Trackers->count(gamer.GetGamerCode()) == 0)
        return;
    // Removal has to come first, because CreateTracker keeps a tracker that is already in the map.
    // Unlocks held only in memory are lost with the old one.
    RemoveTracker(gamer);
    CreateTracker(gamer);
}

uint32_t GetTrackerCount()
{
    return g_Trackers ? uint32_t(g_Trackers->size()) : 0;
}

bool IsUnlocked(const HuxPlatform::Gamer& gamer, uint32_t id)
{
    return GetTracker(gamer)->IsUnlocked(id);
}

void Unlock(const HuxPlatform::Gamer& gamer, uint32_t id)
{
    GetTracker(gamer)->Unlock(id);
    Report(id);
}

bool IsUnlockedForAnyGamer(uint32_t id)
{
    if (!IsSetUp())
        Initialise();
    // Reads the map directly instead of calling GetTracker, so "?IgnoreLocks" has no effect here
    // and no tracker is made for the question.
    for (auto it = g_Trackers->rbegin(); it != g_Trackers->rend(); ++it)
        if (it->second->IsUnlocked(id))
            return true;
    return false;
}

void OnTrainingComplete(const HuxPlatform::Gamer& gamer, const XID& mission)
{
    UnlockMissionRecord(gamer, mission);
}

void OnChallengeComplete(const HuxPlatform::Gamer& gamer, const XID& mission)
{
    UnlockMissionRecord(gamer, mission);
}

// Takes no mission, so it counts calls: the caller must make one per first win. With 36 and 37
// open, the next call opens 38 (Campaign08) and returns. Once 36 to 60 are all open, nothing is
// unlocked or reported.
void OnCampaignMissionComplete(const HuxPlatform::Gamer& gamer)
{
    for (uint32_t id = kFirstCampaignLock; id <= kLastCampaignLock; ++id)
        if (!IsUnlocked(gamer, id))
        {
            Unlock(gamer, id);
            return;
        }
}
} // namespace ProgressTracking

uint32_t ProgressLockIdFromText(const char* name)
{
    // 0 is the id of "INVALID"; any other text may register a new name.
    return name != nullptr ? ProgressTracking::GetLockId(XString(name)) : 0;
}
