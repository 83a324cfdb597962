// GadgetMan: the gadgets (weapons and tools) in use in a round. The round logic makes it by class id and
// attaches it; while it exists it is published. Until it is built it has no state and does nothing each
// frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_GadgetMan;

class GadgetMan : public BaseManager, public PublishedInstance<GadgetMan>
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GadgetMan(HuxClass* record = GetStaticClass());
    ~GadgetMan() override = default;
};
