#include "Skurls/Online/NetLeaderboards.h"

NetLeaderboards* NetLeaderboards::GetInstance()
{
    static NetLeaderboards service;
    return &service;
}
