// AIInfluenceMap: the computer players' map of where danger and reward lie. The round logic makes it by class
// id and attaches it; while it exists it is published. Until it is built it has no state and does nothing
// each frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_AIInfluenceMap;

class AIInfluenceMap : public BaseManager, public PublishedInstance<AIInfluenceMap>
{
public:
    // Whether the influence grid is built (never, until the map is).
    bool HasGrid() const { return false; }
    // The land changed at the world position: the grid cells around it are to be computed
    // again; a position outside the landscape's world bounds is ignored. Nothing without a grid.
    void OnLandChanged(const XVector2f& worldPosition);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIInfluenceMap(HuxClass* record = GetStaticClass());
    ~AIInfluenceMap() override = default;
};
