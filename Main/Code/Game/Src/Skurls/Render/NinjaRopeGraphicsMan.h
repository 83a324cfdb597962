// NinjaRopeGraphicsMan: draws the ninja ropes of the round. The round logic makes it by class id and attaches
// it; while it exists it is published. Until it is built it has no state and does nothing each frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_NinjaRopeGraphicsMan;

class NinjaRopeGraphicsMan : public BaseManager, public PublishedInstance<NinjaRopeGraphicsMan>
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit NinjaRopeGraphicsMan(HuxClass* record = GetStaticClass());
    ~NinjaRopeGraphicsMan() override = default;
};
