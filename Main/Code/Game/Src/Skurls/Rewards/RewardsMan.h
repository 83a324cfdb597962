// RewardsMan: the service that hands out the rewards of completed milestones and matches. The
// game flow makes it at boot under the task manager's root; until the rewards are built it
// hands out none.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_RewardsMan;

class RewardsMan : public PublishedService<RewardsMan>
{
public:
    RewardsMan();
    static HuxClass* GetStaticClass();

protected:
    ~RewardsMan() override = default;
};
