// NetServerTime: the service that keeps the game servers' time for timed content. The game flow
// makes it at boot under the task manager's root; until the online layer is built it has no
// server time.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NetServerTime;

class NetServerTime : public PublishedService<NetServerTime>
{
public:
    NetServerTime();
    static HuxClass* GetStaticClass();

protected:
    ~NetServerTime() override = default;
};
