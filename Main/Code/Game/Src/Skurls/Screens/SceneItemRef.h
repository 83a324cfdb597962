// SceneItemRef: a screen callback's hold on one of its scene's items, kept by id and looked up
// in the scene at each use, so that an item deleted while the screen stands is simply not found
// rather than reached through a stale pointer.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

struct SceneItemRef
{
    cIP2_2DScene* scene = nullptr;
    uint32_t id = 0;

    // The first item of that name in the scene (none: an empty hold on the scene).
    void Find(cIP2_2DScene* in, const char* name)
    {
        scene = in;
        const cIP2_2DP* item = in != nullptr ? in->GetItemByName(name) : nullptr;
        id = item != nullptr ? item->GetFullID() : 0;
    }
    // The item while it is in the scene, else null.
    cIP2_2DP* Get() const { return scene != nullptr && id != 0 ? scene->GetItemByXID(id) : nullptr; }
    // Whether the item is the one held.
    bool Is(const cIP2_2DP* item) const { return item != nullptr && id != 0 && item->GetFullID() == id; }
    void Forget() { *this = SceneItemRef{}; }
};
