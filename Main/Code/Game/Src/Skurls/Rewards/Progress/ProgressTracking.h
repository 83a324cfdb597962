// ProgressTracking: the progress locks that open missions, by name and by id, and one tracker
// per signed-in gamer. The save service builds a gamer's tracker once its save data is loaded;
// scripts, the career criteria and the content groups ask whether a lock is open, and the
// round logic unlocks locks when a mission is won. Ids 0 to 95 are the built-in names; other
// names get ids from 96 in the order they are first asked for, for the run only.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Rewards/Progress/ProgressTracker.h"
#include "WorldSystem/Ids/XID.h"
#include "XBase/XString.h"

namespace ProgressTracking
{
constexpr uint32_t kBuiltInLockCount = 96;
constexpr uint32_t kFirstCampaignLock = 36;
constexpr uint32_t kLastCampaignLock = 60;
// The content group of the lock definitions.
constexpr uint32_t kProgressLockGroup = 21;

// Builds what is missing of the name map, the null tracker and the tracker map.
void Initialise();
// Releases every tracker and forgets every name; the next call sets the module up again.
void Shutdown();
// The id of the name (letter case matters); a name not known yet receives the next id.
uint32_t GetLockId(const XString& name);
// The built-in name of an id below 96; null above.
const char* GetBuiltInLockName(uint32_t id);

// The gamer's tracker (made on first use): the null tracker for an empty handle, the yes
// tracker while "?IgnoreLocks" is set. The module keeps ownership.
ProgressTracker* GetTracker(const HuxPlatform::Gamer& gamer);
void CreateTracker(const HuxPlatform::Gamer& gamer);
void RemoveTracker(const HuxPlatform::Gamer& gamer);
// Rebuilds the tracker of a gamer who has one, so definitions added since take part.
void RefreshTracker(const HuxPlatform::Gamer& gamer);
// The number of trackers in the map (0 while the module is not set up).
uint32_t GetTrackerCount();

bool IsUnlocked(const HuxPlatform::Gamer& gamer, uint32_t id);
// Unlocks through the gamer's tracker, then reports the unlock to the tallies whatever the
// tracker did.
void Unlock(const HuxPlatform::Gamer& gamer, uint32_t id);
// Whether some gamer's own tracker has the lock open (the null and yes trackers take no part).
bool IsUnlockedForAnyGamer(uint32_t id);

// A won training mission or challenge: the "?Unlocks" lock of the mission record the id names
// (a mission id of the campaign group, numbered from 1), when it names one. An id with either
// half 0 names no mission.
void OnTrainingComplete(const HuxPlatform::Gamer& gamer, const XID& mission);
void OnChallengeComplete(const HuxPlatform::Gamer& gamer, const XID& mission);
// A first win of a campaign mission: the next campaign lock still closed opens.
void OnCampaignMissionComplete(const HuxPlatform::Gamer& gamer);
} // namespace ProgressTracking

// The lock id of a lock name, as ProgressTracking::GetLockId gives it; 0 for null.
uint32_t ProgressLockIdFromText(const char* name);
