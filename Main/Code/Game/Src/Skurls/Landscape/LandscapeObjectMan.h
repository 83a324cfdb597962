// LandscapeObjectMan: the objects placed on the landscape (scenery, mines, barrels). The round logic makes it
// by class id and attaches it; while it exists it is published. Until it is built it has no state and does
// nothing each frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_LandscapeObjectMan;

class LandscapeObjectMan : public BaseManager, public PublishedInstance<LandscapeObjectMan>
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LandscapeObjectMan(HuxClass* record = GetStaticClass());
    ~LandscapeObjectMan() override = default;
};
