// CraftingMan: the crafting of weapons from ingredients during a round. The round logic makes it by class id
// and attaches it; while it exists it is published. Until it is built it has no state and does nothing each
// frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_CraftingMan;

class CraftingMan : public BaseManager, public PublishedInstance<CraftingMan>
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CraftingMan(HuxClass* record = GetStaticClass());
    ~CraftingMan() override = default;
};
