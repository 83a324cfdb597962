// AIShotMan: the computer player's judge of tried shots. Here so far: it hears of each explosion
// in a simulation world, which the shot's scoring will read. While it exists it is published.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class DestructibleEntity;
class ExplosionDesc;

extern const CLSID CLSID_AIShotMan;

class AIShotMan : public BaseManager, public PublishedInstance<AIShotMan>
{
public:
    // Nothing yet.
    virtual void OnSimulatedExplosion(const ExplosionDesc& description);
    // A body of a simulation world reached by one of its explosions; nothing yet.
    virtual void OnSimulatedExplosionHit(const ExplosionDesc& description, DestructibleEntity* entity);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIShotMan(HuxClass* record = GetStaticClass());
    ~AIShotMan() override = default;
};
