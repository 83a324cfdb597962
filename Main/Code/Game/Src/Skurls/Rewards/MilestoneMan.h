// MilestoneMan: the service of the players' milestones, completed by the criteria of their
// play. The game flow makes it at boot under the task manager's root; until the rewards are
// built no milestone exists.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_MilestoneMan;

class Milestone;

class MilestoneMan : public PublishedService<MilestoneMan>
{
public:
    MilestoneMan();
    static HuxClass* GetStaticClass();

    // The milestone of that name; null while none is defined.
    const Milestone* FindMilestone(const char* name) const;
    // False for null.
    bool IsMilestoneComplete(const Milestone* milestone) const;

protected:
    ~MilestoneMan() override = default;
};
