// cIP2_WP_Crafting: the crafting part of the in-game weapon panel: the recipes the team can craft
// from its parts. The game registers its factory with the 2-D UI system under its UI type id when
// the game services start; the UI system owns the items it makes. Until the UI items are built it
// draws nothing.
#pragma once

#include <cstdint>

class cIP2_WP_Crafting
{
public:
    // 'WPCR'.
    static constexpr uint32_t kUiTypeId = 0x57504352;

    // A new item.
    static void* CreateItem();
};
