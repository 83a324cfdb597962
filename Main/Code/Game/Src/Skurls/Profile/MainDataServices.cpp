/*
 * Forwards each request of the save manager to the game service that handles it, behind virtual
 * methods so that a whole set can be swapped. Callers go through Current, which picks the
 * installed set or a built-in one. Services reached through GetInstance are skipped when they
 * don't exist, so those calls then do nothing; the rest go straight to static functions or
 * namespaces. No results or errors are kept here.
 */
#include "Skurls/Profile/MainDataServices.h"

#include <atomic>

#include "HuxScript/Datum.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/Sound/SoundResourceMan.h"

namespace
{
// Not owned: installing another set or null never deletes the old one.
std::atomic<MainDataServices*> s_installed{nullptr};
} // namespace

MainDataServices& MainDataServices::Current()
{
    // Built on the first call, even when another set is installed, and kept until the program
    // ends.
    static MainDataServices game;
    // The acquire pairs with the release in Install, so a thread that sees a new set also sees it
    // fully constructed.
    MainDataServices* installed = s_installed.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : game;
}

void MainDataServices::Install(MainDataServices* services)
{
    s_installed.store(services, std::memory_order_release);
}

void MainDataServices::SetVolumes(float music, float sound, float narration, float master)
{
    // Volumes are set on the sound resources, while SyncVolumes asks the sound manager, so either
    // call can work while the other finds no service.
    if (SoundResourceMan* resources = SoundResourceMan::GetInstance())
        resources->SetVolumes(music, sound, narration, master);
}

void MainDataServices::SyncVolumes()
{
    if (SoundMan* sound = SoundMan::GetInstance())
        sound->SyncVolumes();
}

uint32_t MainDataServices::GetActiveUsers(uint32_t* users, uint32_t max)
{
    return UserMan::GetActiveUsers(users, max);
}

uint32_t MainDataServices::GetPrimaryUser()
{
    return UserMan::GetPrimaryUser();
}

GamerSibling MainDataServices::GetUserGamerSibling(uint32_t user)
{
    return UserMan::GetUserGamerSibling(user);
}

uint32_t MainDataServices::FindUserBySibling(const GamerSibling& sibling)
{
    return UserMan::FindUserBySibling(sibling);
}

void MainDataServices::AssignDefaultSibling(uint32_t user)
{
    UserMan::AssignDefaultSibling(user);
}

void MainDataServices::QueuePendingUser(uint32_t user)
{
    UserMan::QueuePendingUser(user);
}

uint32_t MainDataServices::GetSchemeCount(uint64_t gamerCode)
{
    return SaveData::GetSchemeCount(gamerCode);
}

HuxPtr<HuxScript::Datum> MainDataServices::GetScheme(uint64_t gamerCode, uint32_t index)
{
    return SaveData::GetScheme(gamerCode, index);
}

void MainDataServices::RemoveUserSchemes(uint32_t user)
{
    SchemeList::RemoveUserSchemesOf(user);
}

void MainDataServices::AddUserScheme(uint32_t user, HuxScript::Datum* scheme)
{
    SchemeList::AddUserScheme(user, scheme);
}

void MainDataServices::CheckUserDefaultScheme(const HuxPlatform::Gamer& gamer)
{
    SchemeList::CheckUserDefaultScheme(gamer);
}

void MainDataServices::LoadRewardStates()
{
    if (RewardsMan* rewards = RewardsMan::GetInstance())
        rewards->LoadRewardStates();
}

void MainDataServices::RemoveUserTeams(uint32_t user)
{
    // Without a team service there is nothing to remove, and the caller isn't told.
    if (UserTeamMan* teams = UserTeamMan::GetInstance())
        teams->RemoveUserTeams(user);
}

void MainDataServices::LoadTeams(uint32_t user)
{
    if (UserTeamMan* teams = UserTeamMan::GetInstance())
        teams->LoadTeams(user);
}

void MainDataServices::AddTracker(const HuxPlatform::Gamer& gamer)
{
    ProgressTracking::CreateTracker(gamer);
}

void MainDataServices::RefreshTracker(const HuxPlatform::Gamer& gamer)
{
    ProgressTracking::RefreshTracker(gamer);
}

void MainDataServices::LoadMilestones()
{
    if (MilestoneMan* milestones = MilestoneMan::GetInstance())
        milestones->LoadMilestones();
}

void MainDataServices::ReloadCriteria(const HuxPlatform::Gamer& gamer)
{
    // Reloading means preparing this one gamer again; other gamers aren't named in the call.
    if (CriteriaMan* criteria = CriteriaMan::GetInstance())
        criteria->PrepareGamer(gamer);
}

void MainDataServices::ApplyGamerRankInfo(const HuxPlatform::Gamer& gamer)
{
    RankInfoMan::ApplyGamerRankInfo(gamer);
}
