// ParticleMan: the game's particle manager, through which the game's effects ask for their
// emitters. The game flow makes it first of the game services, under the task manager's root.
// Until the game's effects are built it leaves the particle service the application started
// running as it is and does nothing of its own.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_ParticleMan;

class ParticleMan : public PublishedService<ParticleMan>
{
public:
    ParticleMan();
    static HuxClass* GetStaticClass();

protected:
    ~ParticleMan() override = default;
};
