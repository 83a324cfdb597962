// The user manager's pad-binding mark: raised by the frame whose platform "PadBinding" pages
// inserted, moved or removed a binding, and lowered by the next frame that brings none; the
// screens' monitors refresh the fields of the players' pads while it is up. Main thread.
#pragma once

// Whether the last user-manager frame changed a pad binding.
bool IsPadBindingChanged();
