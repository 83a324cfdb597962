// RemoteConfig: the service that fetches the game's settings from its servers. The game flow
// makes it at boot under the task manager's root; until the online layer is built it fetches
// nothing and every setting keeps its local value.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_RemoteConfig;

class RemoteConfig : public PublishedService<RemoteConfig>
{
public:
    RemoteConfig();
    static HuxClass* GetStaticClass();

protected:
    ~RemoteConfig() override = default;
};
