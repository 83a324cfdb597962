// GibletMan: the flying bits of creatures and scenery that explosions throw. The round logic makes it by
// class id and attaches it; while it exists it is published. Until it is built it has no state and does
// nothing each frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_GibletMan;

class GibletMan : public BaseManager, public PublishedInstance<GibletMan>
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GibletMan(HuxClass* record = GetStaticClass());
    ~GibletMan() override = default;
};
