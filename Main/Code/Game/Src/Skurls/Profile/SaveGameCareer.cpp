// The save manager's career steps: what the challenge services load once a gamer's save data is
// in, and what they store before it is written.
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Rewards/RewardsMan.h"

namespace
{
// More updates than any pass of the shipped data needs; a pass still running then is given up.
constexpr uint32_t kMaxPassUpdates = 100000;
} // namespace

void SaveGameMan::LoadCareer(const HuxPlatform::Gamer& gamer)
{
    if (RewardsMan* rewards = RewardsMan::GetInstance())
        rewards->LoadRewardStates();
    if (MilestoneMan* milestones = MilestoneMan::GetInstance())
        milestones->LoadMilestones();
    if (CriteriaMan* criteria = CriteriaMan::GetInstance())
        criteria->PrepareGamer(gamer);
    // A tracker made by a question asked before this load read no stored states (or another
    // profile's): it is built again from the data just loaded.
    ProgressTracking::RefreshTracker(gamer);
    ProgressTracking::CreateTracker(gamer);
}

bool SaveGameMan::StoreCareer()
{
    CriteriaMan* criteria = CriteriaMan::GetInstance();
    MilestoneMan* milestones = MilestoneMan::GetInstance();
    bool finished = true;
    if (criteria != nullptr)
    {
        criteria->RestartUpdatePass();
        for (uint32_t i = 0; i < kMaxPassUpdates && !criteria->IsUpdatePassDone(); ++i)
            criteria->Update(0.0f);
        finished = criteria->IsUpdatePassDone();
    }
    if (milestones != nullptr)
    {
        milestones->BeginUpdatePass();
        for (uint32_t i = 0; i < kMaxPassUpdates && !milestones->IsUpdatePassComplete(); ++i)
            milestones->Update(0.0f);
        finished = finished && milestones->IsUpdatePassComplete();
        milestones->SaveProgress();
    }
    if (criteria != nullptr)
        criteria->SaveDirty();
    return finished;
}
