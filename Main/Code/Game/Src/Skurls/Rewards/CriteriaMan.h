// CriteriaMan: the service that tracks the criteria of play (shots, kills, wins) the milestones
// and challenges are made of. The game flow makes it at boot under the task manager's root;
// until the rewards are built it tracks nothing.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_CriteriaMan;

class CriteriaMan : public PublishedService<CriteriaMan>
{
public:
    CriteriaMan();
    static HuxClass* GetStaticClass();

protected:
    ~CriteriaMan() override = default;
};
