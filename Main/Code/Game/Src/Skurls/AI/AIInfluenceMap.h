// AIInfluenceMap: the computer players' map of where danger and reward lie. The round logic makes it by class
// id and attaches it; while it exists it is published. Until it is built it has no state and does nothing
// each frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_AIInfluenceMap;

class AIInfluenceMap : public BaseManager, public PublishedInstance<AIInfluenceMap>
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIInfluenceMap(HuxClass* record = GetStaticClass());
    ~AIInfluenceMap() override = default;
};
