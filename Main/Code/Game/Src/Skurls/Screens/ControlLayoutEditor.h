// ControlLayoutEditor: the editor of the on-screen control layout, where the player drags and
// scales the touch buttons. The editing itself is still to be built: saving and resetting have
// no layout to act on yet and do nothing, and every placement counts as valid.
#pragma once

namespace ControlLayoutEditor
{
// The edited layout becomes the player's layout.
void SaveLayout();
// Every button back to its default position and scale.
void ResetToDefaults();
// Whether the buttons may stay where they are.
bool IsPlacementValid();
} // namespace ControlLayoutEditor
