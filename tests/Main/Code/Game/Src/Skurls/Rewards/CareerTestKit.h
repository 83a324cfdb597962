// The career services as the boot makes them, by class id, on the shipped data: the content
// groups with the shipped lock manifest and a campaign group of the test's own, the milestone,
// criteria and reward services reading Milestones.txt and Rewards.txt, and the tallies.
#pragma once

#include <vector>

#include "../Catalogue/CatalogueKit.h"
#include "CriteriaTestKit.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "XBase/HuxStartup.h"

namespace CareerTestKit
{
using CriteriaTestKit::Make;

// The campaign group: mission 1 is a training that opens the second training lock.
inline std::vector<CatalogueKit::Mission> TrainingCampaign()
{
    std::vector<CatalogueKit::Mission> missions(1);
    missions[0].name = "Training01";
    missions[0].type = "Training";
    missions[0].index = 1;
    missions[0].unlocks = "TrainingMission02";
    return missions;
}

struct Career
{
    explicit Career(const std::vector<CatalogueKit::Mission>& missions = TrainingCampaign())
    {
        // Mission ids reach their records through the game's resolvers.
        GameXIDResolvers::Install(*XID_TypeIDSystem::GetInstance());
        groups->CreateControllers();
        groups->LoadManifest("bootScripts:/Scripts/", "ProgressLocks.txt");
        CatalogueKit::AddMissions(*groups, missions);
    }
    const Milestone* Find(const char* name) const
    {
        const int32_t index = milestones->FindMilestone(name);
        return index >= 0 ? milestones->GetMilestone(uint32_t(index)) : nullptr;
    }
    const Milestone* Graduate() const { return Find("TrainingGraduate"); }
    void Judge()
    {
        criteria->Update(0.0f);
        milestones->Update(0.0f);
    }
    bool Unlocked(const char* reward) const { return rewards->IsRewardUnlocked(rewards->FindReward(reward)); }

    bool registered = (HuxRegisterClasses(), true);
    HuxPtr<ResourceGroupMan> groups = Make<ResourceGroupMan>(CLSID_ResourceGroupMan);
    HuxPtr<MilestoneMan> milestones = Make<MilestoneMan>(CLSID_MilestoneMan);
    HuxPtr<CriteriaMan> criteria = Make<CriteriaMan>(CLSID_CriteriaMan);
    HuxPtr<RewardsMan> rewards = Make<RewardsMan>(CLSID_RewardsMan);
    // Made by a later boot step; the match keeps the one it finds.
    HuxPtr<TallyMan> tally = Make<TallyMan>(CLSID_TallyMan);
};

// The platform awards (not progress reports) of the achievement so far.
inline uint32_t AwardsOf(const char* name)
{
    uint32_t count = 0;
    for (const HuxPlatform::PendingAchievement& sent : HuxPlatform::GetPendingAchievements())
        count += !sent.progress && sent.name == XString(name) ? 1 : 0;
    return count;
}
} // namespace CareerTestKit
