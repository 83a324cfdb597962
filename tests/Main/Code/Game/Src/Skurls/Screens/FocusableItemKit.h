// An item the screens' tests can focus and accept on: made in a scene under its root, named,
// focusable and shown, one row below the other by index, laid out once.
#pragma once

#include <cstdint>

#include "XMath/XMatrix4.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

inline cIP2_2DP* MakeFocusableItem(cIP2_2DScene& scene, uint16_t type, uint32_t index, const char* name)
{
    cIP2_2DP* item = scene.CreateItem(type, index, 0);
    item->SetName(name);
    item->SetFlagBits(cIP2_2DP::kFlag_Focusable | cIP2_2DP::kFlag_Active | cIP2_2DP::kFlag_ParentActive, true);
    item->SetRectXYWH(0.0f, float(index) * -100.0f, 100.0f, 50.0f);
    item->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
    return item;
}
