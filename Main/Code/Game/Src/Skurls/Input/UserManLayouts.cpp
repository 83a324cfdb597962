// The pad layouts the options screens offer and the labels of the controls under each.
#include "Skurls/Input/UserMan.h"

namespace
{
constexpr const char* kInvalidLayout = "INVALID LAYOUT";
constexpr const char* kLayoutNames[] = {"FE.PadLayout.Devezoruva", "FE.PadLayout.Modern", "FE.PadLayout.Touch",
                                        "FE.PadLayout.VirtualPad"};
// One table serves the first two layouts, so the position of a label is its meaning. Layout 1
// differs only in that entries 8 and 9 trade places, and kFireLabel and kJumpLabel must follow if
// a label is inserted before them.
constexpr uint32_t kLabelCount = 11;
constexpr const char* kLabels[kLabelCount] = {
    "FE.Controls.ZoomOut", "FE.Controls.ToggleNames", "FE.Controls.Movement",     "FE.Controls.Movement",
    "FE.Controls.ZoomIn",  "FE.Controls.Toggle",      "FE.Controls.Vehicle",      "FE.Controls.WeaponsPanel",
    "FE.Controls.FireSelect", "FE.Controls.Jump",     "FE.Controls.Camera",
};
constexpr uint32_t kFireLabel = 8;
constexpr uint32_t kJumpLabel = 9;

bool g_padLayoutChanged = false;
} // namespace

const char* UserMan::GetDeviceKindName(uint32_t kind)
{
    // Any other kind gives an empty text, not null.
    return kind == 0 ? "Keyboard" : kind == 1 ? "GamePad" : "";
}

const char* UserMan::GetPadLayoutName(uint32_t layout)
{
    return layout < GetPadLayoutCount() ? kLayoutNames[layout] : kInvalidLayout;
}

const char* UserMan::GetControlLabel(uint32_t layout, uint32_t label)
{
    // Four layouts have names but only 0 and 1 have labels, so layouts 2 and 3 answer
    // kInvalidLayout too.
    if (layout > 1 || label >= kLabelCount)
        return kInvalidLayout;
    // Layout 1, label 8 answers entry 9, "FE.Controls.Jump"; label 9 answers entry 8.
    if (layout == 1 && label == kFireLabel)
        return kLabels[kJumpLabel];
    if (layout == 1 && label == kJumpLabel)
        return kLabels[kFireLabel];
    return kLabels[label];
}

void UserMan::SetPadLayoutChanged(bool changed)
{
    g_padLayoutChanged = changed;
}

bool UserMan::GetPadLayoutChanged()
{
    return g_padLayoutChanged;
}
