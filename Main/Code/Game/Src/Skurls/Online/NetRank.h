// NetRank: the online ranking service (the players' ranks and ranked results). The game flow
// makes it at boot under the task manager's root; until the online layer is built it ranks
// nobody.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NetRank;

class NetRank : public PublishedService<NetRank>
{
public:
    NetRank();
    static HuxClass* GetStaticClass();

    // A rank request or a ranked result is still on its way; nothing is ever sent yet.
    virtual bool HasPending() const { return false; }

protected:
    ~NetRank() override = default;
};
