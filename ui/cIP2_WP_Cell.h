// cIP2_WP_Cell: one cell of the in-game weapon panel: a weapon or tool with its ammunition count.
// The game registers its factory with the 2-D UI system under its UI type id when the game services
// start; the UI system owns the items it makes. Until the UI items are built it draws nothing.
#pragma once

#include <cstdint>

class cIP2_WP_Cell
{
public:
    // 'WPCE'.
    static constexpr uint32_t kUiTypeId = 0x57504345;

    // A new item.
    static void* CreateItem();
};
