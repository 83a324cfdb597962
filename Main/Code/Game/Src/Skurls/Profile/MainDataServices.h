// The services a loaded main file is handed to, as the save manager reaches them: the sound
// volumes, the local users and their siblings, the schemes, the rewards, the teams, the progress
// trackers, the milestones, the criteria and the rank info. The default set calls the game's
// own services (each only when it exists); a test installs a set of its own to see what the save
// manager asks of them, and in what order.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"
#include "XBase/HuxPtr.h"

namespace HuxScript
{
class Datum;
}

class MainDataServices
{
public:
    virtual ~MainDataServices() = default;

    // The set in use: the installed one, else the game's own.
    static MainDataServices& Current();
    // Null puts back the game's own; the caller keeps an installed set alive.
    static void Install(MainDataServices* services);

    virtual void SetVolumes(float music, float sound, float narration, float master);
    virtual void SyncVolumes();

    virtual uint32_t GetActiveUsers(uint32_t* users, uint32_t max);
    virtual uint32_t GetPrimaryUser();
    virtual GamerSibling GetUserGamerSibling(uint32_t user);
    virtual uint32_t FindUserBySibling(const GamerSibling& sibling);
    virtual void AssignDefaultSibling(uint32_t user);
    virtual void QueuePendingUser(uint32_t user);

    virtual uint32_t GetSchemeCount(uint64_t gamerCode);
    virtual HuxPtr<HuxScript::Datum> GetScheme(uint64_t gamerCode, uint32_t index);
    virtual void RemoveUserSchemes(uint32_t user);
    virtual void AddUserScheme(uint32_t user, HuxScript::Datum* scheme);
    virtual void CheckUserDefaultScheme(const HuxPlatform::Gamer& gamer);

    virtual void LoadRewardStates();
    virtual void RemoveUserTeams(uint32_t user);
    virtual void LoadTeams(uint32_t user);
    virtual void AddTracker(const HuxPlatform::Gamer& gamer);
    virtual void RefreshTracker(const HuxPlatform::Gamer& gamer);
    virtual void LoadMilestones();
    virtual void ReloadCriteria(const HuxPlatform::Gamer& gamer);
    virtual void ApplyGamerRankInfo(const HuxPlatform::Gamer& gamer);
};
