// RankInfoMan: the service that describes the ranks (names, thresholds, rewards) the ranking
// hands out. The game flow makes it at boot under the task manager's root; until the online
// layer is built it knows no rank.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_RankInfoMan;

class RankInfoMan : public PublishedService<RankInfoMan>
{
public:
    RankInfoMan();
    static HuxClass* GetStaticClass();

protected:
    ~RankInfoMan() override = default;
};
