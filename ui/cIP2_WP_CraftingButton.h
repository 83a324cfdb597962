// cIP2_WP_CraftingButton: a button of the weapon panel's crafting part that crafts one recipe. The
// game registers its factory with the 2-D UI system under its UI type id when the game services
// start; the UI system owns the items it makes. Until the UI items are built it draws nothing.
#pragma once

#include <cstdint>

class cIP2_WP_CraftingButton
{
public:
    // 'WPCB'.
    static constexpr uint32_t kUiTypeId = 0x57504342;

    // A new item.
    static void* CreateItem();
};
