// The controls screens' fields: the pad layout list and its rows, the legend of what each pad
// control does in the chosen layout, and the remapping screen (the device, the remappable
// actions with their controls, reset to a layout's defaults, apply and cancel). They work on
// the player's pad layout and on NUI_Cache's working copy of the binder and its device kind,
// which the press-a-control prompt edits. A layout save that finds the save manager busy is
// put off, then asked for as soon as it is idle, and at the latest when the screen is left.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterControlBindingFields(cIP2_CallbackInterface* callbacks);

// The screen is left: a save still put off is asked for now, busy or not (a request made while
// a save runs waits for it).
void FlushDeferredControlSave();
// Whether a layout save waits for the save manager.
bool IsControlSaveDeferred();
