// Gui::InitParams: what the game flow hands the Gui framework when it starts it at boot: the
// layer and screen sizes the screens are laid out in, the inputs the framework reads (by index,
// -1 for none), the prompt item's path, each user's cursor records and the places of the two
// text lines the root keeps.
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiRenderContext.h"
#include "XBase/XString.h"

namespace Gui
{
struct InitParams
{
    static constexpr uint32_t kUserCount = 12;
    static constexpr uint32_t kCursorCount = 16;

    // A root text line: its width (the height is 32), its place below the centre, its font size.
    struct TextPlace
    {
        float width = 0.0f;
        float y = 0.0f;
        int32_t fontSize = 0;
    };

    Vector2 layerSize{512.0f, 288.0f};
    Vector2 screenSize{1024.0f, 576.0f};
    // Bit (k mod 32): a press of input k over an item other than the focus is first offered to
    // the focus.
    uint32_t pressFocusMask = 0;
    // Both set, or the users have no pointer.
    int32_t pointerXInput = -1;
    int32_t pointerYInput = -1;
    int32_t debugMenuInput = -1;
    int32_t navigateUp = -1;
    int32_t navigateDown = -1;
    int32_t navigateLeft = -1;
    int32_t navigateRight = -1;
    int32_t select = -1;
    int32_t cancel = -1;
    // The dotted path of the text item that shows the focus's help, looked up from the focus up.
    XString promptName;
    // Per user, cursor index to the GUI blob record of its cursor; empty for none.
    XString cursorNames[kUserCount][kCursorCount];
    TextPlace legend;
    TextPlace userName;
};
} // namespace Gui
