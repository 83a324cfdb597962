// What the Gui's own files share and no caller outside the framework uses.
#pragma once

#include <cstdint>

#include "Skurls/Gui/Gui.h"

namespace Gui::Detail
{
// Whether the item can take the user's focus: it can take focus, and it and every ancestor
// are shown, enabled and let the user through.
bool CanTakeFocus(uint32_t user, ItemHandle item);
// The framework's end: the global input locks start over.
void ResetGlobalLocks();
// The framework's start: every user as new (suspended, no focus, its buffers and held marks
// clear), whatever a game before it in the process left.
void ResetUsers();
} // namespace Gui::Detail
