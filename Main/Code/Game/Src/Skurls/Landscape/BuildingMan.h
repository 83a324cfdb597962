// BuildingMan: the buildings standing on the landscape during a round. The round logic makes it by class id
// and attaches it; while it exists it is published. Until it is built it has no state and does nothing each
// frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_BuildingMan;

class BuildingMan : public BaseManager, public PublishedInstance<BuildingMan>
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BuildingMan(HuxClass* record = GetStaticClass());
    ~BuildingMan() override = default;
};
