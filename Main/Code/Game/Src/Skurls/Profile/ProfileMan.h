// ProfileMan: the service of the players' profiles: their teams, settings and progress. The
// game flow makes it at boot under the task manager's root; until the profile is built it
// holds no profile.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_ProfileMan;

class ProfileMan : public PublishedService<ProfileMan>
{
public:
    ProfileMan();
    static HuxClass* GetStaticClass();

protected:
    ~ProfileMan() override = default;
};
