// NetDisconnect: the service that notices a lost connection to the online services and leads
// the player back out. The game flow makes it at boot under the task manager's root; until the
// online layer is built there is no connection to lose.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NetDisconnect;

class NetDisconnect : public PublishedService<NetDisconnect>
{
public:
    NetDisconnect();
    static HuxClass* GetStaticClass();

protected:
    ~NetDisconnect() override = default;
};
