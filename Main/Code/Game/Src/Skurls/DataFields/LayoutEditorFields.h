// The control-layout editor's two buttons, as data fields: accept keeps the edited layout, reset
// puts the defaults back. Each acts only when the player pressed it.
#pragma once

class cIP2_CallbackInterface;

// Registers accept (735) and reset (736); 1.
bool RegisterLayoutEditorFields(cIP2_CallbackInterface* callbacks);
