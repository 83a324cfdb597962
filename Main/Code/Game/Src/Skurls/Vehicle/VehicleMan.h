// VehicleMan: the vehicles of a round. The round logic makes it by class id and attaches it; while it exists
// it is published. Until it is built it has no state and does nothing each frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_VehicleMan;

class VehicleMan : public BaseManager, public PublishedInstance<VehicleMan>
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit VehicleMan(HuxClass* record = GetStaticClass());
    ~VehicleMan() override = default;
};
