// GuiConfig: what the game flow hands the GUI framework when it starts it at boot: the two
// virtual screen sizes the screens are laid out in, the input actions the GUI reads (by id, -1
// for none), the name of the prompt set, the cursor names of each user and the two legend
// anchors with their font size.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

struct GuiConfig
{
    static constexpr uint32_t kScreenCount = 2;
    static constexpr uint32_t kUserCount = 12;
    static constexpr uint32_t kCursorCount = 4;
    static constexpr uint32_t kLegendCount = 2;

    // The actions, in this order.
    enum Action : uint32_t
    {
        kAction_PointerX,
        kAction_PointerY,
        kAction_DebugMenu,
        kAction_Up,
        kAction_Down,
        kAction_Left,
        kAction_Right,
        kAction_Select,
        kAction_Cancel,
        kActionCount,
    };

    struct ScreenSize
    {
        uint32_t width = 0;
        uint32_t height = 0;
    };
    struct Legend
    {
        float x = 0.0f;
        float y = 0.0f;
        uint8_t fontSize = 0;
    };

    ScreenSize screens[kScreenCount];
    int32_t actions[kActionCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    XString prompt;
    XString cursors[kUserCount][kCursorCount];
    Legend legends[kLegendCount];
};
