// ExplosionMan: the round's explosion manager. Here so far: the entry by which a body's explosion
// is set off; the full explosion (land, damage, effects) comes with its own code. While it exists
// it is published.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class ExplosionDesc;

extern const CLSID CLSID_ExplosionMan;

class ExplosionMan : public BaseManager, public PublishedInstance<ExplosionMan>
{
public:
    // Nothing yet.
    virtual void TriggerExplosion(const ExplosionDesc& description);
    // Gouges the land for the description; nothing until the land can be cut.
    virtual void CutLandscape(const ExplosionDesc& description, bool flag);

    // The controller's rumble for the description; nothing until the controllers rumble.
    virtual void PlayRumble(const ExplosionDesc& description);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit ExplosionMan(HuxClass* record = GetStaticClass());
    ~ExplosionMan() override = default;
};
