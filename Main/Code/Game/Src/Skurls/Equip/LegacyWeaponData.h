// LegacyWeaponData: the weapon data of the legacy creatures, under the task tree's root. The round logic
// makes it by class id and attaches it; while it exists it is published. Until it is built it has no state
// and does nothing each frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_LegacyWeaponData;

class LegacyWeaponData : public BaseManager, public PublishedInstance<LegacyWeaponData>
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LegacyWeaponData(HuxClass* record = GetStaticClass());
    ~LegacyWeaponData() override = default;
};
