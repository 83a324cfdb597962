// A widget's cached pointer to another item of its scene, kept with that item's ID: it is
// answered only while the scene still finds that item under the ID, so an item the scene has
// deleted is never reached through the cache (the cache forgets it instead).
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

struct IP2_ItemRef
{
    void Set(cIP2_2DP* to)
    {
        item = to;
        id = to != nullptr ? to->GetFullID() : 0u;
    }
    void Clear() { Set(nullptr); }
    // The item, or null once the scene no longer holds it.
    cIP2_2DP* Get(const cIP2_2DScene* scene)
    {
        if (item != nullptr && cIP2_2DScene::FindItem(scene, id) != item)
            Clear();
        return item;
    }

    cIP2_2DP* item = nullptr;
    uint32_t id = 0;
};
