// NetServerTime: the service that keeps the game servers' time for timed content. The game flow
// makes it at boot under the task manager's root; until the online layer is built it has no
// server time.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NetServerTime;

class NetServerTime : public PublishedService<NetServerTime>
{
public:
    NetServerTime();
    static HuxClass* GetStaticClass();

    // Today's date on the server, in broken-down form (years since 1900, month 0 to 11, day 1
    // to 31); false while no server time is known, as always until the online layer is built.
    bool GetLocalDate(uint32_t* year, uint32_t* month, uint32_t* day) const
    {
        (void)year, (void)month, (void)day;
        return false;
    }

protected:
    ~NetServerTime() override = default;
};
