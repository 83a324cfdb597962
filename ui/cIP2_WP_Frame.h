// cIP2_WP_Frame: the frame of the in-game weapon panel: the item that holds the panel's cells and
// slides it in and out. The game registers its factory with the 2-D UI system under its UI type id
// when the game services start; the UI system owns the items it makes. Until the UI items are built
// it draws nothing.
#pragma once

#include <cstdint>

class cIP2_WP_Frame
{
public:
    // 'WPFR'.
    static constexpr uint32_t kUiTypeId = 0x57504652;

    // A new item.
    static void* CreateItem();
};
