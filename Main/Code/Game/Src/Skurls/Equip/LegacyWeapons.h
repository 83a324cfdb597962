// LegacyWeapons: the weapons of the legacy creatures, under the task tree's root. The round logic makes it by
// class id and attaches it; while it exists it is published. Until it is built it has no state and does
// nothing each frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_LegacyWeapons;

class LegacyWeapons : public BaseManager, public PublishedInstance<LegacyWeapons>
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LegacyWeapons(HuxClass* record = GetStaticClass());
    ~LegacyWeapons() override = default;
};
