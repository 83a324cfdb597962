// A routing node's Gui item as the tests look into it: game code reaches it through its handle,
// and the node keeps it alive.
#pragma once

#include <cstdint>

#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Input/LogicalGuiInput.h"

inline Gui::ListItemImpl* NodeItem(uint32_t node)
{
    return static_cast<Gui::ListItemImpl*>(LogicalGuiInput::GetNodeItem(node).Get());
}
