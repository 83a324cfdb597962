// EffectsHelper: the service that plays the game's composite effects (explosions, splashes,
// dust) for the entities that ask for them. The game flow makes it at boot under the task
// manager's root; until the game's effects are built it plays none.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_EffectsHelper;

class EffectsHelper : public PublishedService<EffectsHelper>
{
public:
    EffectsHelper();
    static HuxClass* GetStaticClass();

protected:
    ~EffectsHelper() override = default;
};
